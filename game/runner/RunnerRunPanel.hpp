#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"

namespace eng {
class Prefs;
class UiLabel;
} // namespace eng

namespace game {

class PlayerController;

// The run's own small screen: "Tap to run" before the start, the coins and distance while
// running, the power-up name when one is picked up, and after a death the result with the ways
// home and to another run. It also times the power-ups and ends them.
class RunnerRunPanel : public eng::Clonable<RunnerRunPanel> {
public:
    enum class Power { Magnet, Multiplier, Jump, Fly, kCount };

    static eng::Ref<RunnerRunPanel> Static;

    // The six runner dogs, matched to the living room's current dog by PlayerName.
    std::vector<eng::Ref<PlayerController>> Players;
    eng::Ref<eng::Object> startPrompt, hud, endPanel, powerText;
    eng::Ref<eng::UiLabel> coinLabel, distanceLabel, powerLabel, resultLabel;
    float powerUpSeconds = 10;
    int inGameCoinCount = 0;
    int multiplierValue = 1;
    bool isGameEnd = false;

    void onCreate() override;
    void onEnable() override;
    void onDestroy() override;
    void onUpdate() override;

    // The chosen dog's controller; null before the scene starts.
    PlayerController* runningDog() const { return dog_.get(); }
    void StartRun();
    void ShowPowerIndicatorAnim(const std::string& text);
    void ShowPowerUp(Power power);
    void HidePowerUp(Power power);
    void ContinueScreen();
    // After a continue: the run's screen comes back.
    void Resume();
    void GameEnd();
    void Home();
    void PlayAgain();
    // The score multiplier as saved, within what the game can reach.
    static int StoredMultiplier(eng::Prefs& prefs);

private:
    void chooseDog();
    void HidePowerText();
    eng::Ref<PlayerController> dog_;
    std::array<float, static_cast<std::size_t>(Power::kCount)> powerLeft_{};
    float startZ_ = 0;
    bool started_ = false;
};

} // namespace game
