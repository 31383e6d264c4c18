#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "game/minigames/MiniGameFrame.hpp"
#include "game/minigames/math/MathQuiz.hpp"

namespace eng {
class AudioSource;
class UiLabel;
class UiProgressBar;
} // namespace eng

namespace game {

// The math quiz: arithmetic questions against a draining time bar, four answers to tap.
// Right answers refill the bar and earn score and a coin; wrong ones drain it; the level
// rises with the score. An empty bar ends the game and pays its coins.
class GameMathController : public eng::Clonable<GameMathController> {
public:
    eng::Ref<eng::Object> menuWindow, gameWindow, failWindow, isexitWindow;
    eng::Ref<eng::UiProgressBar> slider;
    eng::Ref<eng::UiLabel> scoreValue, coinValue, bestScoreValue;
    eng::Ref<eng::UiLabel> ResultScoreValue, ResultCoinValue, ResultHigthScoreValue;
    std::array<eng::Color, 4> randomColors{};
    eng::Ref<eng::UiLabel> expression;
    std::vector<eng::Ref<eng::UiLabel>> answers; // each label's parent is its button
    int currentLevel = 1;
    int score = 0;
    int coin = 0;
    std::vector<float> tempAnswers;
    int trueID = 0;
    int bestScore = 0;
    bool isPlaying = false;
    bool inMenu = true;
    float timer = 1;
    float lastTime = 0;
    eng::Ref<MiniGameFrame> frame; // the hub's shared frame, found on this object when not set

    static constexpr const char* kBestScoreKey = "bestScore";
    static constexpr const char* kHubScene = "LittleGameSelector";

    void StartPlay();
    void CheckAnswer(int asnwerID);
    void gotoMenu();
    void ButtonIsExitGame();
    void ButtonYes();
    void ButtonNo();
    void BackTOSelectGameScene();
    // Opens one of the game's own web addresses; only https and store links are opened.
    void goToUrl(const std::string& url);
    static bool IsOpenableUrl(const std::string& url);

    float Bar() const { return bar_; }
    const MathQuestion& Question() const { return question_; }

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    void onDestroy() override;

private:
    void Generate();
    void GameOver();
    void SetBar(float value);
    void ShowOnly(const eng::Ref<eng::Object>& panel);
    void WriteBest();
    void LoadHub();

    float bar_ = 1;
    MathQuestion question_;
    bool paidThisGame_ = true;
    bool leaving_ = false;
    eng::Event<>::Token closedToken_ = 0;
};

} // namespace game
