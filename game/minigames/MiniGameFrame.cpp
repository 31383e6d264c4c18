/*
 * Carries the exit, payout and rewarded-video steps that hub games share, and reports to the game
 * through its callbacks. onUpdate polls the back key and the focus; leaving_ lets one departure
 * through; videoAdShowing and placementAsked_ tie a video result to the request made here.
 */
#include "game/minigames/MiniGameFrame.hpp"

#include "engine/core/World.hpp"
#include "engine/services/AdSdkVideo.hpp"
#include "game/ads/AdsTypes.hpp"
#include "game/ads/MobileAdsManager.hpp"
#include "game/frame/GameSaveManager.hpp"

namespace game {

void MiniGameFrame::onCreate() {
    if (eng::AdSdkVideo* video = world().service<eng::AdSdkVideo>()) video->addListener(*this);
}

void MiniGameFrame::onDestroy() {
    if (eng::AdSdkVideo* video = world().service<eng::AdSdkVideo>()) video->removeListener(*this);
}

void MiniGameFrame::onUpdate() {
    const eng::Input& input = world().input();
    if (input.keyDown(eng::Key::Escape) && onBackKey) onBackKey();
    const bool focused = input.hasFocus();
    // Fires on the change from focused to unfocused. hadFocus_ starts true, so a game that begins
    // without focus gets the call on its first update.
    if (hadFocus_ && !focused && onFocusLost) onFocusLost();
    hadFocus_ = focused;
}

void MiniGameFrame::ShowExitDialog() {
    eng::ifLive(exitDialog, [](eng::Object& d) { d.setActive(true); });
}

void MiniGameFrame::HideExitDialog() {
    eng::ifLive(exitDialog, [](eng::Object& d) { d.setActive(false); });
}

bool MiniGameFrame::IsExitDialogShowing() const {
    const eng::Object* d = exitDialog.get();
    return d && d->activeSelf();
}

// A counter of 12 returns 12 and is left at 0; a second call then returns 0 and doesn't touch the
// save.
int MiniGameFrame::PayCoins(int& coin) {
    const int paid = coin;
    coin = 0;
    if (paid != 0)
        if (GameSaveManager* save = Singleton<GameSaveManager>::Instance()) save->AddCurrentCoin(paid);
    return paid;
}

void MiniGameFrame::Leave(const std::function<void()>& pay) {
    if (leaving_) return;
    // Set before pay runs and never cleared, so a repeated call can't pay again. LeaveDirectlyTo
    // shares the latch: whichever is called first decides the way out.
    leaving_ = true;
    if (pay) pay();
    if (MobileAdsManager* ads = MobileAdsManager::Instance.get()) {
        ads->ShowInterstitialAds(kHubScene);
        return;
    }
    world().loadScene(kHubScene);
}

void MiniGameFrame::LeaveDirectlyTo(const std::string& scene, const std::function<void()>& pay) {
    if (leaving_) return;
    leaving_ = true;
    if (pay) pay();
    world().loadScene(scene);
}

void MiniGameFrame::ShowRewardedAd() {
    MobileAdsManager* ads = MobileAdsManager::Instance.get();
    eng::AdSdkVideo* video = world().service<eng::AdSdkVideo>();
    if (!ads || !video || !ads->IsRewardedVideoReady()) return;
    // Noted before show(), so a result reported during that call would still be recognised.
    videoAdShowing = true;
    placementAsked_ = kRewardedVideoPlacement;
    video->show(kRewardedVideoPlacement);
}

void MiniGameFrame::OnVideoAdFinished(const std::string& placementId, eng::AdShowResult showResult) {
    // Someone else's video (the hub's gate, another panel) is none of this game's business.
    if (!videoAdShowing || placementId != placementAsked_) return;
    // Cleared before the callback, so onRewardedContinue may ask for another video without its new
    // request being wiped.
    videoAdShowing = false;
    placementAsked_.clear();
    if (showResult == eng::AdShowResult::Failed) world().log().warning(kVideoFailedWarning);
    if (showResult == eng::AdShowResult::Finished && onRewardedContinue) onRewardedContinue();
}

} // namespace game
