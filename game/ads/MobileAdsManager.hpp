#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Ref.hpp"
#include "engine/services/AdSdkBanner.hpp"
#include "engine/services/AdSdkInterstitial.hpp"
#include "engine/services/AdSdkVideoListener.hpp"
#include "game/ads/AdsTypes.hpp"

namespace eng {
class AdSdkDisplay;
class AdSdkVideo;
} // namespace eng

namespace game {

// The one advertising service of the app: banners, interstitials with a close event, and the
// two video placements. Lives for the whole run; copies in later scenes remove themselves.
class MobileAdsManager : public eng::Clonable<MobileAdsManager>, public eng::AdSdkVideoListener {
public:
    using EventHandler = std::function<void()>;

    std::unique_ptr<eng::AdSdkBanner> bannerViewTop;
    std::unique_ptr<eng::AdSdkBanner> bannerViewDown;
    std::unique_ptr<eng::AdSdkInterstitial> interstitial;
    std::string BannerId = "house-banner";
    std::string InterstitalId = "house-interstitial";
    std::string GameId = "house-video";
    static eng::Ref<MobileAdsManager> Instance;
    eng::Event<> InterstitialClosed;
    std::string NextSceneName;
    double beforeTime = 0;
    bool IsInterstitialLoading = false;
    bool AdsInitComplete = false;
    bool IsUpperBanner = false;
    bool IsLowerBanner = false;
    // Set by the SDK's close callback, which may run on another thread; read every frame.
    std::shared_ptr<std::atomic<bool>> IsInterstitialClosed = std::make_shared<std::atomic<bool>>(false);
    bool SceneVideo = false;
    // Real seconds an advert shown before a scene change may go unanswered before the game
    // goes on without it.
    float AdAnswerTimeout = 180.0f;

    MobileAdsManager() = default;
    // A copy takes the configured ids only; SDK objects and flags start fresh.
    MobileAdsManager(const MobileAdsManager& other);

    bool IsCanRequestAds() const;
    bool IsVideoReady() const;
    bool IsRewardedVideoReady() const;
    bool IsInterstitialReady() const;

    void RequestBannerTop();
    void RequestBannerDown();
    void ShowBannerAds(BannerAnchor anchor);
    void HideBannerAds();
    void DestroyBanner();

    void RequestInterstitial();
    void ShowInterstitial();
    void ShowInterstitialAds(const std::string& nextScene);
    void ShowSpecialVideo(const std::string& nextScene);
    void ShowVideoAd();

    void OnVideoAdFinished(const std::string& placementId, eng::AdShowResult showResult);
    void onVideoAdFinished(const std::string& placementId, eng::AdShowResult result) override {
        OnVideoAdFinished(placementId, result);
    }

    void onCreate() override;
    void onUpdate() override;
    void onDestroy() override;

private:
    eng::AdSdkVideo* videoSdk() const;
    eng::AdSdkDisplay* displaySdk() const;
    double now() const;
    void OnAdsInitComplete();
    void HandleAdLoadedTop();
    void HandleAdLoadedDown();
    void HandleInterstitialClosed();
    void OnInterstitialAdsClosed();
    // Every scene change the adverts cause goes through here.
    void LoadNextScene(const std::string& sceneName);

    bool duplicate_ = false;
    eng::Event<>::Token adsClosedToken_ = 0;
    bool interstitialShowing_ = false;
    double interstitialShownAt_ = 0;
    double sceneVideoShownAt_ = 0;
};

} // namespace game
