#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Random.hpp"
#include "engine/services/AdSdkDisplay.hpp"
#include "engine/services/AdSdkVideo.hpp"
#include "game/ads/AdsTypes.hpp"

namespace game {

// The desktop build's advert SDKs: the adverts are the game's own, promoting its mini-games.
// Adverts fill after a load delay with a set fill rate, show as a full-screen overlay (drawn
// by HouseAdOverlay from showing()) and end by skip, close or, in Instant mode, at once.
// Like a phone SDK, it reports an interstitial's close from a worker thread.
// Everything but that report runs on the main thread, driven by tick().
class HouseAdProvider : public eng::AdSdkVideo, public eng::AdSdkDisplay {
public:
    enum class AdvertKind { Video, Interstitial };

    struct Promotion {
        std::string title;
        std::string tagline;
    };

    // The advert on screen.
    struct ShowingAdvert {
        AdvertKind kind = AdvertKind::Video;
        std::string placementId; // videos only
        Promotion promotion;
        double startedAt = 0;
        float lengthSeconds = 0; // countdown; the close button appears at its end
        bool skippable = false;
        float skipAfterSeconds = 0;
        std::function<void()> onClosed; // interstitials: taken at show, raised from the worker
    };

    struct VisibleBanner {
        eng::AdBannerPosition position;
        eng::AdBannerSize size;
        Promotion promotion;
    };

    explicit HouseAdProvider(HouseAdConfig config);
    ~HouseAdProvider() override;
    HouseAdProvider(const HouseAdProvider&) = delete;
    HouseAdProvider& operator=(const HouseAdProvider&) = delete;

    const HouseAdConfig& config() const { return config_; }

    // Video SDK.
    void initialize(const std::string& gameId) override;
    bool isInitialized() const override { return initialized_; }
    bool isReady(const std::string& placementId) const override;
    void show(const std::string& placementId) override;

    // Banner and interstitial SDK.
    void start(std::function<void()> onComplete) override;
    std::unique_ptr<eng::AdSdkBanner> createBanner(const std::string& adUnitId, eng::AdBannerSize size,
                                                   eng::AdBannerPosition position) override;
    std::unique_ptr<eng::AdSdkInterstitial> createInterstitial(const std::string& adUnitId) override;

    // Main thread, once a frame, with real seconds since start: finishes loads, raises the
    // main-thread callbacks, ends adverts in Instant mode.
    void tick(double now);

    // The overlay's view and buttons.
    const std::optional<ShowingAdvert>& showing() const { return showing_; }
    float secondsLeft() const;
    bool canSkip() const;
    bool canClose() const;
    void skip();
    void close();
    std::vector<VisibleBanner> visibleBanners() const;

    static const std::vector<Promotion>& promotions();

private:
    struct BannerState;
    struct InterstitialState;
    class Banner;
    class Interstitial;
    struct VideoPlacement {
        bool loaded = false;
        std::optional<double> loadDueAt;
    };

    bool fills();
    Promotion pickPromotion();
    void loadVideo(VideoPlacement& placement);
    void endVideo(eng::AdShowResult result);
    void endInterstitial();
    void finishLoads();
    void runOnWorker(std::function<void()> job);
    void workerLoop();

    // Handles given out test this before they reach back into the provider.
    std::shared_ptr<char> life_ = std::make_shared<char>(0);
    HouseAdConfig config_;
    eng::Random random_;
    double now_ = 0;
    bool initialized_ = false;
    std::map<std::string, VideoPlacement> placements_;
    std::vector<std::function<void()>> startCallbacks_;
    std::vector<std::function<void()>> dueNotices_; // main-thread reports for the next tick
    std::vector<std::weak_ptr<BannerState>> banners_;
    std::vector<std::weak_ptr<InterstitialState>> interstitials_;
    std::optional<ShowingAdvert> showing_;

    std::mutex workerMutex_;
    std::condition_variable workerWake_;
    std::deque<std::function<void()>> workerJobs_;
    bool workerStopping_ = false;
    std::thread worker_;
};

} // namespace game
