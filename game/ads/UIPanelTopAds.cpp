/*
 * Asks the ads manager for the lower-centre banner when the screen starts and withdraws it when
 * the screen is destroyed, with `is_hide` following the show and hide calls in between. Without a
 * live manager the requests are skipped, but `is_hide` still changes.
 */
#include "game/ads/UIPanelTopAds.hpp"

#include "game/ads/MobileAdsManager.hpp"

namespace game {

eng::Ref<UIPanelTopAds> UIPanelTopAds::instance;

void UIPanelTopAds::onCreate() { instance = this; }

void UIPanelTopAds::onStart() {
    is_hide = false;
    eng::ifLive(MobileAdsManager::Instance,
                [](MobileAdsManager& ads) { ads.ShowBannerAds(BannerAnchor::LowerCenter); });
}

void UIPanelTopAds::onDestroy() {
    eng::ifLive(MobileAdsManager::Instance, [](MobileAdsManager& ads) { ads.HideBannerAds(); });
    if (instance.get() == this) instance = nullptr;
}

void UIPanelTopAds::HideBanner() {
    is_hide = true;
    eng::ifLive(MobileAdsManager::Instance, [](MobileAdsManager& ads) { ads.HideBannerAds(); });
}

void UIPanelTopAds::ShowBanner() {
    is_hide = false;
    eng::ifLive(MobileAdsManager::Instance,
                [](MobileAdsManager& ads) { ads.ShowBannerAds(BannerAnchor::LowerCenter); });
}

void UIPanelTopAds::ShowInitInterstital() {
    eng::ifLive(MobileAdsManager::Instance, [](MobileAdsManager& ads) {
        // An interstitial goes first and a video is the fallback; with neither ready, nothing is
        // shown.
        if (ads.IsInterstitialReady())
            ads.ShowInterstitial();
        else if (ads.IsVideoReady())
            ads.ShowVideoAd();
    });
}

} // namespace game
