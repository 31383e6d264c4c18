/*
 * Implements both advert SDK interfaces in memory, so a test decides when each answer arrives. A
 * banner or interstitial is split in two: the object handed to the caller, and a record that it
 * shares with the fake's list. Calls on the object change the record; the fill, fail and close
 * methods read the record and call back through its handle. Records stay listed after their object
 * is gone, so a test can still inspect them.
 */
#include "support/FakeAdSdk.hpp"

#include <thread>

namespace eng::test {

namespace {

// The handle is a plain pointer back to this object, set to null on destruction, so it may be used
// only while destroyed is false.
class FakeBanner final : public AdSdkBanner {
public:
    explicit FakeBanner(std::shared_ptr<FakeAdSdk::BannerRecord> record) : record_(std::move(record)) {
        record_->handle = this;
    }
    ~FakeBanner() override {
        record_->destroyed = true;
        record_->handle = nullptr;
    }
    // Leaves loaded as it was, so a banner that is already filled stays visible during a reload.
    void load() override {
        ++record_->loadRequests;
        record_->loading = true;
    }
    void show() override { record_->hidden = false; }
    void hide() override { record_->hidden = true; }

private:
    std::shared_ptr<FakeAdSdk::BannerRecord> record_;
};

class FakeInterstitial final : public AdSdkInterstitial {
public:
    explicit FakeInterstitial(std::shared_ptr<FakeAdSdk::InterstitialRecord> record) : record_(std::move(record)) {
        record_->handle = this;
    }
    ~FakeInterstitial() override {
        record_->destroyed = true;
        record_->handle = nullptr;
    }
    void load() override {
        ++record_->loadRequests;
        record_->loading = true;
        record_->loaded = false;
    }
    bool isLoaded() const override { return record_->loaded; }
    // One load pays for one show: a call without a loaded advert does nothing and is not counted.
    // The close callback is copied now, so it can still run after this object is destroyed, and a
    // later change to onClosed has no effect on this showing.
    void show() override {
        if (!record_->loaded) return;
        record_->loaded = false;
        ++record_->shows;
        record_->closeCallback = onClosed;
    }

private:
    std::shared_ptr<FakeAdSdk::InterstitialRecord> record_;
};

} // namespace

void FakeAdSdk::initialize(const std::string& id) {
    ++initializeCalls;
    gameId = id;
}

bool FakeAdSdk::isReady(const std::string& placementId) const { return ready_.count(placementId) != 0; }

// Showing uses up the readiness, so the placement needs setReady again before isReady is true.
void FakeAdSdk::show(const std::string& placementId) {
    shown.push_back(placementId);
    ready_.erase(placementId);
}

void FakeAdSdk::setReady(const std::string& placementId, bool ready) {
    if (ready)
        ready_.insert(placementId);
    else
        ready_.erase(placementId);
}

void FakeAdSdk::finish(const std::string& placementId, AdShowResult result) {
    notifyListeners([&](AdSdkVideoListener& l) { l.onVideoAdFinished(placementId, result); });
}

void FakeAdSdk::start(std::function<void()> onComplete) {
    ++startCalls;
    startCallbacks_.push_back(std::move(onComplete));
}

void FakeAdSdk::completeStart() {
    // The list is emptied before anything runs, so a callback that calls start() queues for the
    // next completeStart() and does not disturb this loop.
    auto callbacks = std::move(startCallbacks_);
    startCallbacks_.clear();
    for (auto& fn : callbacks)
        if (fn) fn();
}

std::unique_ptr<AdSdkBanner> FakeAdSdk::createBanner(const std::string& adUnitId, AdBannerSize size,
                                                     AdBannerPosition position) {
    auto record = std::make_shared<BannerRecord>();
    record->adUnitId = adUnitId;
    record->size = size;
    record->position = position;
    banners.push_back(record);
    return std::make_unique<FakeBanner>(record);
}

std::unique_ptr<AdSdkInterstitial> FakeAdSdk::createInterstitial(const std::string& adUnitId) {
    auto record = std::make_shared<InterstitialRecord>();
    record->adUnitId = adUnitId;
    interstitials.push_back(record);
    return std::make_unique<FakeInterstitial>(record);
}

void FakeAdSdk::fillBanners() {
    // Loops over a copy, since a callback may create banners and so grow the real list.
    const auto snapshot = banners;
    for (const auto& b : snapshot) {
        // Tested at each turn because an earlier callback may have destroyed this banner, leaving
        // its handle null.
        if (!b->loading || b->destroyed) continue;
        b->loading = false;
        b->loaded = true;
        // Calls a copy of the callback, which stays valid even if it destroys the banner that held
        // it.
        if (auto fn = b->handle->onLoaded) fn();
    }
}

void FakeAdSdk::fillInterstitial() {
    InterstitialRecord* i = newestInterstitial();
    if (!i || !i->loading) return;
    // The flags change before the callback runs, so the callback can already show the advert.
    i->loading = false;
    i->loaded = true;
    if (auto fn = i->handle->onLoaded) fn();
}

void FakeAdSdk::failInterstitial() {
    InterstitialRecord* i = newestInterstitial();
    if (!i || !i->loading) return;
    // No need to touch loaded: load() has set it to false.
    i->loading = false;
    if (auto fn = i->handle->onFailedToLoad) fn();
}

void FakeAdSdk::closeInterstitial() {
    for (const auto& i : interstitials)
        if (auto fn = std::move(i->closeCallback)) {
            // A moved-from std::function has no guaranteed state, so it is cleared by hand; one
            // showing then closes only once.
            i->closeCallback = nullptr;
            fn();
        }
}

// The callbacks run off the calling thread, but join() makes their effects visible to the caller
// on return.
void FakeAdSdk::closeInterstitialFromThread() {
    std::thread closer([this] { closeInterstitial(); });
    closer.join();
}

FakeAdSdk::BannerRecord* FakeAdSdk::liveBanner(AdBannerPosition position) const {
    for (auto it = banners.rbegin(); it != banners.rend(); ++it)
        if ((*it)->position == position && !(*it)->destroyed) return it->get();
    return nullptr;
}

// Searches from the back and skips destroyed records, so the handle of the result is not null.
FakeAdSdk::InterstitialRecord* FakeAdSdk::newestInterstitial() const {
    for (auto it = interstitials.rbegin(); it != interstitials.rend(); ++it)
        if (!(*it)->destroyed) return it->get();
    return nullptr;
}

// Includes destroyed interstitials, so the total does not drop when the game replaces one.
int FakeAdSdk::interstitialShows() const {
    int shows = 0;
    for (const auto& i : interstitials) shows += i->shows;
    return shows;
}

} // namespace eng::test
