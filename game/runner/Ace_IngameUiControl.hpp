#pragma once
#include <array>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/services/AdSdkVideoListener.hpp"

namespace eng {
class UiLabel;
}

namespace game {

class ProgressBar;

// The run's HUD and its in-run menus: distance, coins, multiplier and projectiles on the HUD,
// the mission, power-up and best-distance banners, the pause menu, the continue offer after a
// death, the way to the end screen, and the ways home and to another run.
class Ace_IngameUiControl : public eng::Clonable<Ace_IngameUiControl>, public eng::AdSdkVideoListener {
public:
    static eng::Ref<Ace_IngameUiControl> Static;
    // The run is over: the continue offer or the end screen is up.
    static inline bool isGameEnd = false;
    static constexpr const char* kGameOverVideo = "video";

    eng::Ref<eng::Object> GameEndMenuParent, HUD, continueScreen, PausePanelParent, UnSufficentCoisGameOverParent;
    int inGameCoinCount = 0;
    float inGameDistance = 0;
    int continueCoins = 500;
    eng::Ref<eng::UiLabel> coinsCountText, distanceCountText, missionCompletedText, ProjectileCountText,
        multiplierCountText, powerUpIndicatorText, highestScoreText;
    eng::Ref<eng::Object> magnetIndicator, multiplierIndicator, playerInFlyIndicator, playerInJumpIndicator;
    eng::Ref<eng::Object> unSufficentCoins;
    eng::Ref<ProgressBar> progressBarScript;
    // The mission, power-up and best-distance banners.
    eng::Ref<eng::Object> moveIndicatorAnim, powerIndicatorAnim, highestScoreAnim;
    bool isShowAds = false;
    int countinueCount = 1;
    float multiplierValue = 1;
    bool videoAdShowing = false;
    bool videoAdForGameOver = false;

    void onCreate() override;
    void onEnable() override;
    void onStart() override;
    void onDestroy() override;
    void onUpdate() override;

    void ContinueScreen();
    void GameEnd();
    void OnRespwan();
    void UpdateProjectileCountText(int value);
    void ShowPowerIndicatorAnim();
    // Sets the power-up banner's text and shows it.
    void ShowPowerIndicatorAnim(const std::string& text);
    void ShowHighestIndicatorAnim();
    void OnButtonClick(const std::string& ButtonName);

    void OnVideoAdFinished(const std::string& placementId, eng::AdShowResult showResult);
    void onVideoAdFinished(const std::string& placementId, eng::AdShowResult result) override {
        OnVideoAdFinished(placementId, result);
    }

    // The HUD's texts.
    static std::string CoinsText(int coins);         // "007"
    static std::string DistanceText(float distance); // "001235"
    static std::string MultiplierText(float value);  // "x 2"
    static std::string ShareText();

private:
    void missionBanner();
    void stackIndicators();
    void HideMission();
    void HidePowerUps();
    void HideHighestScore();
    // The advert on the way to `then`: an interstitial or a skippable video when one is ready.
    void showAdvertThen(bool& videoFlag, void (Ace_IngameUiControl::*then)());
    void GameOverAfterAd();
    void HomeAfterAd();
    void share();
    eng::Event<>::Token interstitialToken_ = 0;
    std::array<eng::Vec2, 4> indicatorSlots_{};
    float bestAtStart_ = 0;
    bool bestBeaten_ = false; // where the running power-ups line up, top first
};

} // namespace game
