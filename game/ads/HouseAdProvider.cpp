/*
 * Simulates two advert SDKs with timers, random fills and one full-screen slot. Video placements
 * live in a map, while banners and interstitials are handles the caller owns, each sharing a state
 * object that the provider watches through a weak pointer. A load records a due time, tick() turns
 * due loads into fills or failures, and a shown advert sits in showing_, blocking others until
 * skip(), close() or tick() empties it. Video reports go out from those same three calls; an
 * interstitial's close goes through a locked job queue to the worker thread.
 */
#include "game/ads/HouseAdProvider.hpp"

#include <algorithm>

namespace game {

// Shared by a banner's handle and the provider. The provider's list holds it weakly, so dropping
// the handle lets the state expire, and a null owner tells code that still has it locked that the
// handle is gone.
struct HouseAdProvider::BannerState {
    eng::AdBannerSize size;
    eng::AdBannerPosition position;
    Promotion promotion;
    bool loaded = false;
    // False from the start, so a banner appears as soon as it loads unless hide() has been called.
    bool hidden = false;
    // Empty while no load is pending; otherwise finishLoads() compares it with now_.
    std::optional<double> loadDueAt;
    eng::AdSdkBanner* owner = nullptr;
};

struct HouseAdProvider::InterstitialState {
    bool loaded = false;
    std::optional<double> loadDueAt;
    eng::AdSdkInterstitial* owner = nullptr;
};

// The handle may outlive the provider, so load() tests providerLife_ before it follows provider_.
// The other methods and the destructor touch just the shared state.
class HouseAdProvider::Banner final : public eng::AdSdkBanner {
public:
    Banner(HouseAdProvider& provider, std::shared_ptr<BannerState> state)
        : provider_(&provider), providerLife_(provider.life_), state_(std::move(state)) {
        state_->owner = this;
    }
    ~Banner() override { state_->owner = nullptr; }

    void load() override {
        if (providerLife_.expired()) return;
        // A reload takes a visible banner off the screen until the new load fills.
        state_->loaded = false;
        state_->loadDueAt = provider_->now_ + provider_->config_.loadDelaySeconds;
    }
    void show() override { state_->hidden = false; }
    void hide() override { state_->hidden = true; }

private:
    HouseAdProvider* provider_;
    std::weak_ptr<char> providerLife_;
    std::shared_ptr<BannerState> state_;
};

class HouseAdProvider::Interstitial final : public eng::AdSdkInterstitial {
public:
    Interstitial(HouseAdProvider& provider, std::shared_ptr<InterstitialState> state)
        : provider_(&provider), providerLife_(provider.life_), state_(std::move(state)) {
        state_->owner = this;
    }
    ~Interstitial() override { state_->owner = nullptr; }

    void load() override {
        if (providerLife_.expired()) return;
        state_->loaded = false;
        state_->loadDueAt = provider_->now_ + provider_->config_.loadDelaySeconds;
    }
    bool isLoaded() const override { return state_->loaded; }
    void show() override {
        // A refused show is silent: a caller waiting for onClosed gets no call from this attempt.
        if (providerLife_.expired() || !state_->loaded || provider_->showing_) return;
        // One load pays for one showing; load() has to be called again before the next.
        state_->loaded = false;
        ShowingAdvert advert;
        advert.kind = AdvertKind::Interstitial;
        advert.promotion = provider_->pickPromotion();
        advert.startedAt = provider_->now_;
        advert.lengthSeconds = provider_->config_.interstitialSeconds;
        // Copied into the advert, so the close is still reported if the handle is destroyed while
        // the advert is on screen.
        advert.onClosed = onClosed;
        provider_->showing_ = std::move(advert);
    }

private:
    HouseAdProvider* provider_;
    std::weak_ptr<char> providerLife_;
    std::shared_ptr<InterstitialState> state_;
};

// ---------------------------------------------------------------- set-up

HouseAdProvider::HouseAdProvider(HouseAdConfig config)
    : config_(config), random_(config.seed), worker_([this] { workerLoop(); }) {
    // Both entries start unloaded with no due time, so they stay idle until initialize(). The
    // worker is already running here; worker_ is declared last so that its mutex, condition and
    // queue exist before the thread starts.
    placements_[kVideoPlacement];
    placements_[kRewardedVideoPlacement];
}

HouseAdProvider::~HouseAdProvider() {
    {
        // Setting the flag under the lock keeps the worker from missing it between testing its
        // condition and going to sleep.
        std::lock_guard lock(workerMutex_);
        workerStopping_ = true;
    }
    workerWake_.notify_all();
    // Waits for the jobs still queued as well, because workerLoop() returns only once its queue is
    // empty.
    worker_.join();
}

const std::vector<HouseAdProvider::Promotion>& HouseAdProvider::promotions() {
    static const std::vector<Promotion> list{
        {"2048", "Slide the tiles, reach 2048"}, {"Draw Lines", "Join every pair of dots"},
        {"Memory Cards", "Find all the pairs"},  {"Math Quiz", "Quick sums against the clock"},
        {"Brick Breaker", "Break every brick"},  {"Guitar", "Play along with the song"},
        {"Piano", "Play your own tune"},         {"Zigzag", "Keep the ball on the road"},
    };
    return list;
}

bool HouseAdProvider::fills() { return random_.value() < config_.fillRate; }

HouseAdProvider::Promotion HouseAdProvider::pickPromotion() {
    const auto& list = promotions();
    // Relies on range() leaving out its upper bound: with eight entries the index must lie in 0 to
    // 7.
    return list[static_cast<std::size_t>(random_.range(0, static_cast<int>(list.size())))];
}

// ---------------------------------------------------------------- video SDK

void HouseAdProvider::initialize(const std::string&) {
    // A second call must not restart the loads, which would drop videos that are already ready.
    if (initialized_) return;
    initialized_ = true;
    for (auto& [id, placement] : placements_) loadVideo(placement);
}

void HouseAdProvider::loadVideo(VideoPlacement& placement) {
    placement.loaded = false;
    placement.loadDueAt = now_ + config_.loadDelaySeconds;
}

bool HouseAdProvider::isReady(const std::string& placementId) const {
    const auto it = placements_.find(placementId);
    return initialized_ && it != placements_.end() && it->second.loaded;
}

void HouseAdProvider::show(const std::string& placementId) {
    const auto it = placements_.find(placementId);
    // An advert already on screen makes this a failure even if the placement is loaded, and the
    // placement then keeps its load. Queueing the report keeps listeners from being called from
    // inside show().
    if (!isReady(placementId) || showing_) {
        // Not shown: the result still comes back, later, as a failure.
        dueNotices_.push_back([this, placementId] {
            notifyListeners(
                [&](eng::AdSdkVideoListener& l) { l.onVideoAdFinished(placementId, eng::AdShowResult::Failed); });
        });
        return;
    }
    it->second.loaded = false;
    ShowingAdvert advert;
    advert.kind = AdvertKind::Video;
    advert.placementId = placementId;
    advert.promotion = pickPromotion();
    advert.startedAt = now_;
    advert.lengthSeconds = config_.videoSeconds;
    // For the rewarded placement this stays false, so canSkip() refuses for the advert's whole
    // length.
    advert.skippable = placementId == kVideoPlacement;
    advert.skipAfterSeconds = config_.skipAfterSeconds;
    showing_ = std::move(advert);
    dueNotices_.push_back(
        [this, placementId] { notifyListeners([&](eng::AdSdkVideoListener& l) { l.onVideoAdStarted(placementId); }); });
}

void HouseAdProvider::endVideo(eng::AdShowResult result) {
    // Copied first, since the reset below destroys the advert that holds the id.
    const std::string placementId = showing_->placementId;
    // The screen is freed and the reload begun before listeners hear of the end, so a listener may
    // show another ready advert from its callback.
    showing_.reset();
    if (auto it = placements_.find(placementId); it != placements_.end()) loadVideo(it->second);
    notifyListeners([&](eng::AdSdkVideoListener& l) { l.onVideoAdFinished(placementId, result); });
}

// ---------------------------------------------------------------- banner and interstitial SDK

void HouseAdProvider::start(std::function<void()> onComplete) {
    // Held until the next tick(), so the caller is not called back from inside start(). An empty
    // function is dropped.
    if (onComplete) startCallbacks_.push_back(std::move(onComplete));
}

std::unique_ptr<eng::AdSdkBanner> HouseAdProvider::createBanner(const std::string&, eng::AdBannerSize size,
                                                                eng::AdBannerPosition position) {
    auto state = std::make_shared<BannerState>();
    state->size = size;
    state->position = position;
    state->promotion = pickPromotion();
    // Dropped banners leave expired entries behind; clearing them here keeps the list from growing
    // with each new banner.
    std::erase_if(banners_, [](const auto& b) { return b.expired(); });
    banners_.push_back(state);
    return std::make_unique<Banner>(*this, std::move(state));
}

std::unique_ptr<eng::AdSdkInterstitial> HouseAdProvider::createInterstitial(const std::string&) {
    auto state = std::make_shared<InterstitialState>();
    std::erase_if(interstitials_, [](const auto& i) { return i.expired(); });
    interstitials_.push_back(state);
    return std::make_unique<Interstitial>(*this, std::move(state));
}

void HouseAdProvider::endInterstitial() {
    // Moved out before the reset, which would otherwise destroy the callback along with the
    // advert.
    std::function<void()> onClosed = std::move(showing_->onClosed);
    showing_.reset();
    if (onClosed) runOnWorker(std::move(onClosed));
}

std::vector<HouseAdProvider::VisibleBanner> HouseAdProvider::visibleBanners() const {
    std::vector<VisibleBanner> out;
    for (const auto& weak : banners_)
        if (auto b = weak.lock(); b && b->owner && b->loaded && !b->hidden)
            out.push_back({b->position, b->size, b->promotion});
    return out;
}

// ---------------------------------------------------------------- overlay controls

float HouseAdProvider::secondsLeft() const {
    if (!showing_) return 0;
    // Started at 100 with a length of 15, an advert has 11 seconds left at 104; from 115 on the
    // result is held at 0.
    const double left = showing_->lengthSeconds - (now_ - showing_->startedAt);
    return static_cast<float>(std::max(0.0, left));
}

bool HouseAdProvider::canClose() const { return showing_ && secondsLeft() <= 0; }

bool HouseAdProvider::canSkip() const {
    // Skipping ends where closing begins: with a length of 15 and a skip delay of 5, it is
    // possible from 5 seconds up to just before 15.
    return showing_ && showing_->skippable && !canClose() && now_ - showing_->startedAt >= showing_->skipAfterSeconds;
}

void HouseAdProvider::skip() {
    if (canSkip()) endVideo(eng::AdShowResult::Skipped);
}

void HouseAdProvider::close() {
    if (!canClose()) return;
    if (showing_->kind == AdvertKind::Interstitial)
        endInterstitial();
    else
        endVideo(eng::AdShowResult::Finished);
}

// ---------------------------------------------------------------- frame

void HouseAdProvider::tick(double now) {
    // Set first, because due times and countdowns below are all measured against it.
    now_ = now;
    // The queue is emptied into a local, so a callback that adds to it neither disturbs this loop
    // nor runs before the next tick.
    auto starts = std::move(startCallbacks_);
    startCallbacks_.clear();
    for (auto& fn : starts) fn();

    auto notices = std::move(dueNotices_);
    dueNotices_.clear();
    for (auto& fn : notices) fn();

    // Comes after the callbacks, so with a load delay of zero a load they begin is finished in
    // this same tick.
    finishLoads();

    if (config_.endAtOnce && showing_) {
        if (showing_->kind == AdvertKind::Interstitial)
            endInterstitial();
        else
            endVideo(eng::AdShowResult::Finished);
    }
}

void HouseAdProvider::finishLoads() {
    for (auto& [id, placement] : placements_) {
        if (!placement.loadDueAt || *placement.loadDueAt > now_) continue;
        placement.loadDueAt.reset();
        if (fills()) {
            placement.loaded = true;
            const std::string placementId = id;
            notifyListeners([&](eng::AdSdkVideoListener& l) { l.onVideoAdReady(placementId); });
        } else {
            // An unfilled video is tried again by itself, after at least a second: a delay of 0.2
            // waits 1 second, a delay of 3 waits 3. Without the floor, a zero delay would retry on
            // each tick.
            placement.loadDueAt = now_ + std::max(config_.loadDelaySeconds, 1.0f);
        }
    }

    // Callbacks may create or destroy banners and interstitials: walk snapshots, and copy a
    // callback before calling it, since its owner may go during the call.
    const auto banners = banners_;
    for (const auto& weak : banners) {
        auto b = weak.lock();
        if (!b || !b->owner || !b->loadDueAt || *b->loadDueAt > now_) continue;
        b->loadDueAt.reset();
        if (fills()) {
            b->loaded = true;
            if (auto fn = b->owner->onLoaded) fn();
        } else {
            b->loadDueAt = now_ + std::max(config_.loadDelaySeconds, 1.0f);
        }
    }

    const auto interstitials = interstitials_;
    for (const auto& weak : interstitials) {
        auto i = weak.lock();
        if (!i || !i->owner || !i->loadDueAt || *i->loadDueAt > now_) continue;
        // Unlike videos and banners, a failed interstitial gets no new due time. Its owner hears
        // of the failure and has to call load() again.
        i->loadDueAt.reset();
        if (fills()) {
            i->loaded = true;
            if (auto fn = i->owner->onLoaded) fn();
        } else if (auto fn = i->owner->onFailedToLoad) {
            fn();
        }
    }
}

// ---------------------------------------------------------------- worker

void HouseAdProvider::runOnWorker(std::function<void()> job) {
    {
        std::lock_guard lock(workerMutex_);
        workerJobs_.push_back(std::move(job));
    }
    // Notified after the lock is released, so the woken worker can take it straight away.
    workerWake_.notify_one();
}

void HouseAdProvider::workerLoop() {
    std::unique_lock lock(workerMutex_);
    for (;;) {
        // Stopping alone does not end the loop: jobs still queued are run first, one at a time in
        // the order they were added.
        workerWake_.wait(lock, [this] { return workerStopping_ || !workerJobs_.empty(); });
        if (workerJobs_.empty()) return; // stopping, nothing left to report
        auto job = std::move(workerJobs_.front());
        workerJobs_.pop_front();
        // The job runs unlocked, so the main thread can queue more meanwhile and a job may itself
        // call runOnWorker() without deadlock.
        lock.unlock();
        job();
        lock.lock();
    }
}

} // namespace game
