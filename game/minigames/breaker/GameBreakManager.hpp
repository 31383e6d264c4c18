#pragma once
#include <string>
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Ref.hpp"
#include "game/minigames/breaker/BreakerTypes.hpp"

namespace eng {
class UiLabel;
}

namespace game {
class MiniGameFrame;
}

namespace game::breaker {

class Ball;
class Block;

// The brick breaker's rules: a tap launches the balls, blocks score with a combo that the
// paddle resets, coin blocks pay, clearing the field wins and losing every ball fails. It
// pays its coins once, through the shared mini-game frame, when a game is won or given up.
class GameBreakManager : public eng::Clonable<GameBreakManager> {
public:
    static constexpr const char* kBestScoreKey = "GameBreakBestScore";
    static eng::Ref<GameBreakManager> instance;
    // The combo runs across games for the whole run, until a ball next touches the paddle.
    static bool is_touched;
    static int touch_count;

    eng::Ref<eng::UiLabel> FeedbackText;
    std::string GameNotStartedText = "Tap to launch";
    std::string GameCompletedText = "Well played!"; // also after ending early
    std::string GameFailedText = "Out of balls";
    eng::AudioClipPtr StartSound, FailedSound;
    GameState currentState = GameState::NotStarted;
    std::vector<eng::Ref<Block>> allBlocks;
    std::vector<eng::Ref<Ball>> allBalls;
    eng::Ref<eng::Object> _objresult, _objmain, _objissure;
    eng::Ref<eng::UiLabel> label_score, label_best_score, label_coin;
    eng::Ref<eng::UiLabel> win_you_score, win_you_coin, win_best_score;
    int coin = 0;
    int score = 0;
    int best_score = 0;
    eng::Ref<MiniGameFrame> frame; // found on this object when not set

    void SetScore(int num);
    void SetCoin(int num);
    void SwitchTo(GameState newState);
    void Restart();
    void ButtonIsExitGame();
    void ButtonYes();
    void ButtonNo();
    void BackTOSelectGameScene();
    void EarnCoin();

    // The points a block scores as the ball leaves it, advancing the combo.
    static int ComboPoints();
    // A ball touched the paddle: the next block scores 5 again.
    static void ResetCombo();
    bool IsPaused() const;
    bool IsResultShowing() const;

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    void onDestroy() override;

private:
    void ShowResult(const std::string& text);
    void RefreshLabels();
    void SetFeedback(const std::string& text);
    void PlayClip(const eng::AudioClipPtr& clip);

    eng::Event<>::Token closedToken_ = 0;
};

} // namespace game::breaker
