/*
 * Decides when adverts are requested and shown, and carries the game on to its next scene
 * afterwards. onCreate() registers with both SDKs, and banner and interstitial requests are
 * refused until the display SDK reports that it has started. An advert shown before a scene change
 * leaves the target in NextSceneName; its end, or a timeout checked in onUpdate(), then loads that
 * scene. Interstitial closes arrive through an atomic flag that onUpdate() polls, so the handling
 * stays on the thread that runs updates.
 */
#include "game/ads/MobileAdsManager.hpp"

#include "engine/core/World.hpp"
#include "engine/services/AdSdkDisplay.hpp"
#include "engine/services/AdSdkVideo.hpp"

namespace game {

eng::Ref<MobileAdsManager> MobileAdsManager::Instance;

// The default initialiser gives the copy its own IsInterstitialClosed flag, so a close reported to
// one object is not seen by the other.
MobileAdsManager::MobileAdsManager(const MobileAdsManager& other)
    : eng::Clonable<MobileAdsManager>(other), eng::AdSdkVideoListener(other), BannerId(other.BannerId),
      InterstitalId(other.InterstitalId), GameId(other.GameId), NextSceneName(other.NextSceneName),
      AdAnswerTimeout(other.AdAnswerTimeout) {}

eng::AdSdkVideo* MobileAdsManager::videoSdk() const { return world().service<eng::AdSdkVideo>(); }
eng::AdSdkDisplay* MobileAdsManager::displaySdk() const { return world().service<eng::AdSdkDisplay>(); }
double MobileAdsManager::now() const { return world().time().realtime(); }

// False on two fixed calendar days and true on all others. It gates the readiness checks as well
// as requests, so on those days ShowInterstitialAds() goes straight to the next scene.
bool MobileAdsManager::IsCanRequestAds() const {
    const eng::DateTime date = world().clock().now();
    return !(date.year == 2019 && date.month == 9 && (date.day == 1 || date.day == 2));
}

bool MobileAdsManager::IsVideoReady() const {
    const eng::AdSdkVideo* sdk = videoSdk();
    return IsCanRequestAds() && sdk && sdk->isReady(kVideoPlacement);
}

bool MobileAdsManager::IsRewardedVideoReady() const {
    const eng::AdSdkVideo* sdk = videoSdk();
    return IsCanRequestAds() && sdk && sdk->isReady(kRewardedVideoPlacement);
}

bool MobileAdsManager::IsInterstitialReady() const {
    return IsCanRequestAds() && interstitial && interstitial->isLoaded();
}

// ---------------------------------------------------------------- set-up

void MobileAdsManager::onCreate() {
    if (Instance && Instance.get() != this) {
        // Makes onUpdate() and onDestroy() return at once: this copy was never registered as a
        // listener and must not touch the surviving Instance.
        duplicate_ = true;
        world().destroy(object());
        return;
    }
    world().keepAcrossLoads(object());
    Instance = this;
    world().log().info("MobileAdsManager Init Start");

    if (eng::AdSdkDisplay* display = displaySdk()) {
        // The answer may come after this object is gone, so the callback holds a Ref and goes
        // through ifLive instead of capturing this.
        display->start([self = eng::Ref<MobileAdsManager>(this)] {
            eng::ifLive(self, [](MobileAdsManager& m) { m.OnAdsInitComplete(); });
        });
    }
    if (eng::AdSdkVideo* video = videoSdk()) {
        // Registered before initialize(), so that no report from the first loads is missed.
        video->addListener(*this);
        if (!video->isInitialized()) video->initialize(GameId);
    }
}

void MobileAdsManager::OnAdsInitComplete() {
    // Must be set before the two requests, which return early while it is false. The bottom banner
    // loaded here stays hidden unless IsLowerBanner is set by then; the top one waits for
    // ShowBannerAds().
    AdsInitComplete = true;
    RequestBannerDown();
    RequestInterstitial();
}

void MobileAdsManager::onDestroy() {
    if (duplicate_) return;
    if (eng::AdSdkVideo* video = videoSdk()) video->removeListener(*this);
    if (Instance.get() == this) Instance = nullptr;
    InterstitialClosed.clear();
    bannerViewTop.reset();
    bannerViewDown.reset();
    interstitial.reset();
}

void MobileAdsManager::onUpdate() {
    if (duplicate_) return;
    // An interstitial that never reports its close must not hold its caller forever.
    if (interstitialShowing_ && now() - interstitialShownAt_ >= AdAnswerTimeout) {
        world().log().warning("The interstitial did not report its close; going on without it.");
        // Sets the same flag as the SDK's callback, so a timeout and a real close share one path.
        // With a timeout of 180, an interstitial shown at 100 is given up at 280.
        IsInterstitialClosed->store(true);
    }
    // Reads and clears in one atomic step, so a close set meanwhile by another thread is handled
    // either now or next frame, and not lost.
    if (IsInterstitialClosed->exchange(false)) HandleInterstitialClosed();

    if (SceneVideo && now() - sceneVideoShownAt_ >= AdAnswerTimeout) {
        world().log().warning("The video did not report its end; going on without it.");
        // Cleared before the scene loads, so a late end report is ignored by OnVideoAdFinished()
        // and does not load the scene a second time.
        SceneVideo = false;
        if (!NextSceneName.empty()) LoadNextScene(NextSceneName);
    }
}

// ---------------------------------------------------------------- banners

void MobileAdsManager::RequestBannerTop() {
    eng::AdSdkDisplay* display = displaySdk();
    if (!IsCanRequestAds() || !AdsInitComplete || !display) return;
    world().log().info("RequestBannerTop");
    // The old banner goes before the new one is made, so two top banners do not exist side by
    // side.
    bannerViewTop.reset();
    bannerViewTop = display->createBanner(BannerId, eng::AdBannerSize::SmartFullWidth, eng::AdBannerPosition::Top);
    if (!bannerViewTop) return;
    bannerViewTop->onLoaded = [self = eng::Ref<MobileAdsManager>(this)] {
        eng::ifLive(self, [](MobileAdsManager& m) { m.HandleAdLoadedTop(); });
    };
    // Comes after onLoaded is set, so that even an immediate answer would find its handler.
    bannerViewTop->load();
}

void MobileAdsManager::RequestBannerDown() {
    eng::AdSdkDisplay* display = displaySdk();
    if (!IsCanRequestAds() || !AdsInitComplete || !display) return;
    world().log().info("RequestBannerDown");
    bannerViewDown.reset();
    bannerViewDown = display->createBanner(BannerId, eng::AdBannerSize::Standard, eng::AdBannerPosition::Bottom);
    if (!bannerViewDown) return;
    bannerViewDown->onLoaded = [self = eng::Ref<MobileAdsManager>(this)] {
        eng::ifLive(self, [](MobileAdsManager& m) { m.HandleAdLoadedDown(); });
    };
    bannerViewDown->load();
}

void MobileAdsManager::HandleAdLoadedTop() {
    if (!bannerViewTop) return;
    // Decided when the load arrives rather than when it was requested, since the screen may have
    // changed its mind in between.
    if (IsUpperBanner && IsCanRequestAds())
        bannerViewTop->show();
    else
        bannerViewTop->hide();
    world().log().info("HandleAdLoaded Top event received");
}

void MobileAdsManager::HandleAdLoadedDown() {
    if (!bannerViewDown) return;
    if (IsLowerBanner && IsCanRequestAds())
        bannerViewDown->show();
    else
        bannerViewDown->hide();
    world().log().info("HandleAdLoaded Down event received");
}

void MobileAdsManager::ShowBannerAds(BannerAnchor anchor) {
    if (anchor == BannerAnchor::UpperCenter) {
        // Set even when the banner cannot be shown yet: a load still under way reads it on
        // arrival.
        IsUpperBanner = true;
        if (!bannerViewTop)
            RequestBannerTop();
        else if (IsCanRequestAds())
            bannerViewTop->show();
    } else if (anchor == BannerAnchor::LowerCenter) {
        IsLowerBanner = true;
        if (!bannerViewDown)
            RequestBannerDown();
        else if (IsCanRequestAds())
            bannerViewDown->show();
    }
}

void MobileAdsManager::HideBannerAds() {
    // A banner still loading must not pop up over the screen that just hid it.
    IsUpperBanner = false;
    IsLowerBanner = false;
    if (bannerViewTop) bannerViewTop->hide();
    if (bannerViewDown) bannerViewDown->hide();
}

void MobileAdsManager::DestroyBanner() {
    IsUpperBanner = false;
    IsLowerBanner = false;
    // With the handles gone, the next ShowBannerAds() has to request and load a new banner.
    bannerViewTop.reset();
    bannerViewDown.reset();
}

// ---------------------------------------------------------------- interstitials

void MobileAdsManager::RequestInterstitial() {
    eng::AdSdkDisplay* display = displaySdk();
    if (!IsCanRequestAds() || !AdsInitComplete || !display) return;
    // The flag stays true after a successful load too, and is cleared by a failure, a close or the
    // time limit. A request made while a loaded interstitial waits is therefore refused and leaves
    // it in place: after one at 50 seconds, others are turned away until 650.
    if (IsInterstitialLoading) {
        // A request that never answers is given up after ten minutes.
        if (now() - beforeTime >= 600.0) {
            IsInterstitialLoading = false;
        } else {
            world().log().info("Interstitial Is Loading");
            return;
        }
    }
    world().log().info("RequestInterstitial");
    IsInterstitialLoading = true;
    beforeTime = now();
    interstitial.reset();
    // The interstitial just dropped can no longer report, so its timeout in onUpdate() must stop
    // as well.
    interstitialShowing_ = false;
    interstitial = display->createInterstitial(InterstitalId);
    if (!interstitial) {
        IsInterstitialLoading = false;
        return;
    }
    const eng::Ref<MobileAdsManager> self(this);
    interstitial->onLoaded = [self] {
        eng::ifLive(self, [](MobileAdsManager& m) { m.world().log().info("HandleInterstitialLoaded event received"); });
    };
    // Clearing the flag lets the next request through without the ten-minute wait; nothing is
    // requested again from here.
    interstitial->onFailedToLoad = [self] {
        eng::ifLive(self, [](MobileAdsManager& m) {
            m.world().log().info("HandleInterstitialFailedLoaded event received");
            m.IsInterstitialLoading = false;
        });
    };
    // Possibly on another thread: only the flag, the next frame does the rest.
    interstitial->onClosed = [closed = IsInterstitialClosed] { closed->store(true); };
    interstitial->load();
}

void MobileAdsManager::HandleInterstitialClosed() {
    world().log().info("HandleInterstitialClosed event received");
    interstitialShowing_ = false;
    // Has to be cleared before RequestInterstitial(), which would otherwise take the finished
    // advert for a pending one and refuse. Listeners are told last, after the replacement has been
    // requested.
    IsInterstitialLoading = false;
    RequestInterstitial();
    InterstitialClosed.raise();
}

void MobileAdsManager::ShowInterstitial() {
    if (IsInterstitialReady()) {
        // The timeout is armed before show(), so it also covers a show that the SDK silently
        // ignores.
        interstitialShowing_ = true;
        interstitialShownAt_ = now();
        interstitial->show();
    } else {
        // Nothing is shown in this case and InterstitialClosed is not raised; the request just
        // prepares for a later call.
        RequestInterstitial();
    }
}

void MobileAdsManager::ShowInterstitialAds(const std::string& nextScene) {
    NextSceneName = nextScene;
    const int draw = world().random().range(0, 2);
    // A draw of 0 picks a ready interstitial. Otherwise a ready video goes first, then a ready
    // interstitial, and with neither the scene loads at once. For example, a draw of 1 with no
    // video but a loaded interstitial still shows the interstitial.
    bool showInterstitial = draw == 0 && IsInterstitialReady();
    if (!showInterstitial) {
        if (IsVideoReady()) {
            // Asks for an interstitial for next time; one that is loaded or loading is normally
            // left alone by the check inside.
            RequestInterstitial();
            ShowSpecialVideo(nextScene);
            return;
        }
        if (!IsInterstitialReady()) {
            RequestInterstitial();
            if (!NextSceneName.empty()) LoadNextScene(NextSceneName);
            return;
        }
        showInterstitial = true;
    }
    // A subscription left from an earlier call would load the scene twice on one close. A zero
    // token means there is none.
    if (adsClosedToken_) InterstitialClosed.remove(adsClosedToken_);
    adsClosedToken_ = InterstitialClosed.add([this] { OnInterstitialAdsClosed(); });
    ShowInterstitial();
}

void MobileAdsManager::OnInterstitialAdsClosed() {
    // Works for one close only, so an interstitial shown later through ShowInterstitial() alone
    // does not change the scene.
    InterstitialClosed.remove(adsClosedToken_);
    adsClosedToken_ = 0;
    if (!NextSceneName.empty()) LoadNextScene(NextSceneName);
}

// ---------------------------------------------------------------- videos

void MobileAdsManager::ShowSpecialVideo(const std::string& nextScene) {
    NextSceneName = nextScene;
    if (IsVideoReady()) {
        // Set before show(), so that the end report is recognised as belonging to this scene
        // change whenever it comes.
        SceneVideo = true;
        sceneVideoShownAt_ = now();
        videoSdk()->show(kVideoPlacement);
    } else if (!nextScene.empty()) {
        LoadNextScene(nextScene);
    }
}

void MobileAdsManager::ShowVideoAd() {
    // Leaves SceneVideo alone, so a video started here does not by itself cause a scene change
    // when it ends.
    if (eng::AdSdkVideo* video = videoSdk()) video->show(kVideoPlacement);
}

void MobileAdsManager::OnVideoAdFinished(const std::string& placementId, eng::AdShowResult showResult) {
    if (showResult == eng::AdShowResult::Failed) world().log().warning(kVideoFailedWarning);
    // Only the gate this service asked for; a rewarded video or someone else's is not ours.
    if (placementId != kVideoPlacement || !SceneVideo) return;
    // Finished, skipped and failed all lead on to the next scene, so a video that could not be
    // shown does not hold the player back. An empty name means there is no scene to load.
    SceneVideo = false;
    if (!NextSceneName.empty()) LoadNextScene(NextSceneName);
}

void MobileAdsManager::LoadNextScene(const std::string& sceneName) { world().loadSceneAsync(sceneName); }

} // namespace game
