/*
 * Plays a rewarded video on request and pays coins when it is watched to the end. ShowVideo raises
 * videoAdShowing, and OnVideoAdFinished uses that flag to tell its own result from others before
 * it pays. The object listens to the video service from onCreate to onDestroy.
 */
#include "game/ads/AdsVedio.hpp"

#include "engine/core/World.hpp"
#include "engine/services/AdSdkVideo.hpp"
#include "game/ads/AdsTypes.hpp"
#include "game/ads/MobileAdsManager.hpp"
#include "game/frame/AudioManager.hpp"
#include "game/frame/GameSaveManager.hpp"

namespace game {

eng::Ref<AdsVedio> AdsVedio::instace;

// Close and the payout pass this name to invoke(), so the strings must match.
AdsVedio::AdsVedio() { bind("HidePanel", &AdsVedio::HidePanel); }

void AdsVedio::onCreate() {
    if (eng::AdSdkVideo* video = world().service<eng::AdSdkVideo>()) video->addListener(*this);
    instace = this;
}

void AdsVedio::onDestroy() {
    if (eng::AdSdkVideo* video = world().service<eng::AdSdkVideo>()) video->removeListener(*this);
    // Cleared only if it still points here, so a newer panel that has taken over keeps its place.
    if (instace.get() == this) instace = nullptr;
}

void AdsVedio::Show() {
    eng::ifLive(panel, [](eng::Object& p) { p.setActive(true); });
}

void AdsVedio::ShowVideo() {
    AudioManager::PlayButtonClick();
    bool ready = false;
    eng::ifLive(MobileAdsManager::Instance, [&](MobileAdsManager& ads) { ready = ads.IsRewardedVideoReady(); });
    eng::AdSdkVideo* video = world().service<eng::AdSdkVideo>();
    if (!ready || !video) return;
    // Set before show(), so a result delivered during that call is still accepted.
    videoAdShowing = true;
    video->show(kRewardedVideoPlacement);
}

void AdsVedio::Close() {
    AudioManager::PlayButtonClick();
    invoke("HidePanel", 0.3f);
}

void AdsVedio::HidePanel() {
    eng::ifLive(panel, [](eng::Object& p) { p.setActive(false); });
}

void AdsVedio::OnVideoAdFinished(const std::string& placementId, eng::AdShowResult showResult) {
    if (showResult == eng::AdShowResult::Failed) world().log().warning(kVideoFailedWarning);
    // Only the rewarded video this panel asked for pays; anyone else's result is not ours.
    if (!videoAdShowing || placementId != kRewardedVideoPlacement) return;
    // Lowered for every outcome, so one request pays at most once and a skipped video pays
    // nothing.
    videoAdShowing = false;
    if (showResult != eng::AdShowResult::Finished) return;
    invoke("HidePanel", 0.3f);
    eng::ifLive(_getcoin, [](eng::AudioSource& s) { s.play(); });
    // The upper bound is exclusive, hence the + 1: range(30, 50) gives 30 to 49.
    const int coins = world().random().range(kMinRewardCoins, kMaxRewardCoins + 1);
    if (GameSaveManager* save = Singleton<GameSaveManager>::Instance()) save->AddCurrentCoin(coins);
    CoinsPaid.raise(coins);
}

} // namespace game
