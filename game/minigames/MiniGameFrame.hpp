#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/services/AdSdkVideoListener.hpp"

namespace game {

// What every hub game shares, as one component on the game's controller object. The game keeps
// its own rules (which panel counts as "over", when it pays, how it pauses) and plugs them in:
//
// 1. Back key: every frame, Escape (the device back button) calls onBackKey; games point it at
//    their ButtonIsExitGame(), the on-screen exit button calls the same.
// 2. ButtonIsExitGame() in the game: result panel showing -> leave (5); otherwise ShowExitDialog()
//    and, in real-time games, pause.
// 3. Exit dialog: the game's ButtonYes() calls HideExitDialog() and ends its round; ButtonNo()
//    calls HideExitDialog() and plays on.
// 4. Coins: PayCoins(coin) pays the game's counter with AddCurrentCoin and zeroes it at once, so
//    no path can pay the same coins twice.
// 5. Leave(pay): once per scene (a second press is ignored), runs pay, then goes back to the hub
//    through the ad service's ShowInterstitialAds, or loads the hub directly without one.
// 6. ShowRewardedAd(): shows the "rewardedVideo" placement when ready; only a Finished result for
//    that placement, while asked for, calls onRewardedContinue.
// Focus: when the window loses focus, onFocusLost runs once (real-time games pause there).
class MiniGameFrame : public eng::Clonable<MiniGameFrame>, public eng::AdSdkVideoListener {
public:
    static constexpr const char* kHubScene = "LittleGameSelector";

    eng::Ref<eng::Object> exitDialog; // the exit-confirm dialog
    std::function<void()> onBackKey;
    std::function<void()> onRewardedContinue;
    std::function<void()> onFocusLost;
    bool videoAdShowing = false;

    void ShowExitDialog();
    void HideExitDialog();
    bool IsExitDialogShowing() const;

    // Pays `coin` and sets it to 0; returns what was paid.
    int PayCoins(int& coin);
    // Pays (when given) and leaves for the hub; only the first call of a scene does anything.
    void Leave(const std::function<void()>& pay = {});
    // The same latch, for games that load their next scene directly (no advert on the way).
    void LeaveDirectlyTo(const std::string& scene, const std::function<void()>& pay = {});
    bool IsLeaving() const { return leaving_; }

    void ShowRewardedAd();

    void OnVideoAdFinished(const std::string& placementId, eng::AdShowResult showResult);
    void onVideoAdFinished(const std::string& placementId, eng::AdShowResult result) override {
        OnVideoAdFinished(placementId, result);
    }

    void onCreate() override;
    void onUpdate() override;
    void onDestroy() override;

private:
    bool leaving_ = false;
    bool hadFocus_ = true;
    std::string placementAsked_; // the video placement this game is waiting on
};

} // namespace game
