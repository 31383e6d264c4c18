#pragma once
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/services/AdSdkDisplay.hpp"
#include "engine/services/AdSdkVideo.hpp"

namespace eng::test {

// Both advert SDKs, driven by the test: nothing loads, fills, finishes or closes until the
// test says so. Records every call so a test can check what the game asked for.
class FakeAdSdk : public AdSdkVideo, public AdSdkDisplay {
public:
    struct BannerRecord {
        std::string adUnitId;
        AdBannerSize size = AdBannerSize::Standard;
        AdBannerPosition position = AdBannerPosition::Bottom;
        int loadRequests = 0;
        bool loading = false;
        bool loaded = false;
        bool hidden = false;
        bool destroyed = false;
        AdSdkBanner* handle = nullptr;
        bool visible() const { return loaded && !hidden && !destroyed; }
    };
    struct InterstitialRecord {
        std::string adUnitId;
        int loadRequests = 0;
        bool loading = false;
        bool loaded = false;
        int shows = 0;
        bool destroyed = false;
        AdSdkInterstitial* handle = nullptr;
        std::function<void()> closeCallback; // taken when shown, as an SDK would
    };

    // ---- video SDK
    void initialize(const std::string& gameId) override;
    bool isInitialized() const override { return initializeCalls > 0; }
    bool isReady(const std::string& placementId) const override;
    void show(const std::string& placementId) override;

    void setReady(const std::string& placementId, bool ready);
    // Reports the end of a video to every listener, as the SDK would.
    void finish(const std::string& placementId, AdShowResult result);

    int initializeCalls = 0;
    std::string gameId;
    std::vector<std::string> shown;

    // ---- banner and interstitial SDK
    void start(std::function<void()> onComplete) override;
    std::unique_ptr<AdSdkBanner> createBanner(const std::string& adUnitId, AdBannerSize size,
                                              AdBannerPosition position) override;
    std::unique_ptr<AdSdkInterstitial> createInterstitial(const std::string& adUnitId) override;

    // Runs the start callbacks (on the calling thread, which a test keeps the main one).
    void completeStart();
    // Fills every banner that is loading.
    void fillBanners();
    // Ends the load of the newest interstitial: filled, or failed.
    void fillInterstitial();
    void failInterstitial();
    // Closes the shown interstitial: on this thread, or on a new thread joined before return.
    void closeInterstitial();
    void closeInterstitialFromThread();

    int startCalls = 0;
    std::vector<std::shared_ptr<BannerRecord>> banners;
    std::vector<std::shared_ptr<InterstitialRecord>> interstitials;
    // The newest banner of a side that is not destroyed, or null.
    BannerRecord* liveBanner(AdBannerPosition position) const;
    InterstitialRecord* newestInterstitial() const;
    int interstitialShows() const;

private:
    std::set<std::string> ready_;
    std::vector<std::function<void()>> startCallbacks_;
};

} // namespace eng::test
