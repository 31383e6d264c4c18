/*
 * Runs MobileAdsManager against a scripted ad SDK and a simulated clock, and checks what it
 * requests, what it shows and which scene the game reaches. Most tests build an AdsTestScene, call
 * startAds to let the SDK finish starting, and then play the SDK's part by filling or failing a
 * load, finishing a video or closing an interstitial. startAds(false) leaves the first
 * interstitial request unanswered, while the default also fills it. Scene loads and closes
 * reported from the SDK's thread take effect in later frames, so a test must step or settle the
 * world before checking them.
 */
#include <gtest/gtest.h>

#include <thread>

#include "game/ads/AdsTestScene.hpp"
#include "game/ads/AdsTypes.hpp"

namespace game {
namespace {

using eng::AdBannerPosition;
using eng::AdShowResult;
using test::AdsTestScene;

TEST(MobileAdsManager, SetsUpOnceAndOutlivesSceneLoads) {
    AdsTestScene s;
    ASSERT_TRUE(MobileAdsManager::Instance);
    MobileAdsManager* first = MobileAdsManager::Instance.get();
    // Starting and initializing are only requested at this point. The SDK's answer comes with
    // startAds, which is why AdsInitComplete is still false and no banner exists yet.
    EXPECT_EQ(s.sdk->startCalls, 1);
    EXPECT_EQ(s.sdk->initializeCalls, 1);
    EXPECT_EQ(s.sdk->gameId, first->GameId);
    EXPECT_EQ(s.sdk->listenerCount(), 1u);
    EXPECT_FALSE(first->AdsInitComplete);
    EXPECT_TRUE(s.sdk->banners.empty()) << "nothing is requested before the SDK has started";

    // With false the interstitial is requested but not filled, so IsInterstitialLoading can be
    // seen as true below.
    s.startAds(false);
    EXPECT_TRUE(first->AdsInitComplete);
    ASSERT_NE(s.sdk->liveBanner(AdBannerPosition::Bottom), nullptr);
    EXPECT_EQ(s.sdk->liveBanner(AdBannerPosition::Bottom)->size, eng::AdBannerSize::Standard);
    EXPECT_EQ(s.sdk->liveBanner(AdBannerPosition::Bottom)->adUnitId, first->BannerId);
    ASSERT_EQ(s.sdk->interstitials.size(), 1u);
    EXPECT_EQ(s.sdk->interstitials[0]->adUnitId, first->InterstitalId);
    EXPECT_TRUE(first->IsInterstitialLoading);
    for (const char* line : {"RequestBannerDown", "RequestInterstitial"}) EXPECT_TRUE(s.w.log().contains(line)) << line;

    // A later scene with its own copy: the copy removes itself, the first one carries on.
    s.w->scenes().add("Hub",
                      [](eng::World& world) { world.createObject("ads again").addComponent<MobileAdsManager>(); });
    s.w.loadNow("Hub");
    s.w.step();
    EXPECT_EQ(MobileAdsManager::Instance.get(), first);
    EXPECT_EQ(s.w->findObjectsOfType<MobileAdsManager>().size(), 1u);
    // The copy takes its whole object with it, not just its component.
    EXPECT_EQ(s.w->find("ads again"), nullptr);
    EXPECT_EQ(s.sdk->startCalls, 1);
    EXPECT_EQ(s.sdk->listenerCount(), 1u);
    EXPECT_TRUE(first->AdsInitComplete);

    // Gone for good: no longer a listener, and late SDK answers find nobody.
    s.w->destroy(first->object());
    s.w.step();
    EXPECT_FALSE(MobileAdsManager::Instance);
    EXPECT_EQ(s.sdk->listenerCount(), 0u);
    // These late answers have no expectation of their own. The test holds if they and the
    // following frame run without reaching for the destroyed manager.
    s.sdk->finish(kVideoPlacement, AdShowResult::Finished);
    s.sdk->fillInterstitial();
    s.w.step();
}

TEST(MobileAdsManager, NoAdvertOnTheFirstTwoDaysOfSeptember2019) {
    struct Case {
        eng::DateTime date;
        bool ads;
    };
    // The dates sit on both edges of the pause: the last second of 31 August and the first of 3
    // September still allow adverts. 1 September 2020 allows them too, so the year counts as well
    // as the day and month.
    const Case cases[] = {
        {{2019, 8, 31, 23, 59, 59}, true}, {{2019, 9, 1, 0, 0, 0}, false}, {{2019, 9, 2, 23, 59, 59}, false},
        {{2019, 9, 3, 0, 0, 0}, true},     {{2020, 9, 1, 12, 0, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.date.year) + "-" + std::to_string(c.date.month) + "-" +
                     std::to_string(c.date.day));
        AdsTestScene s(c.date);
        // Both placements are ready in every case, so a "not ready" answer below can only come
        // from the date.
        s.sdk->setReady(kVideoPlacement, true);
        s.sdk->setReady(kRewardedVideoPlacement, true);
        s.startAds();
        s.ads().ShowBannerAds(BannerAnchor::LowerCenter);
        s.ads().ShowBannerAds(BannerAnchor::UpperCenter);
        s.sdk->fillBanners();

        EXPECT_EQ(s.ads().IsCanRequestAds(), c.ads);
        EXPECT_EQ(s.ads().IsVideoReady(), c.ads);
        EXPECT_EQ(s.ads().IsRewardedVideoReady(), c.ads);
        EXPECT_EQ(s.ads().IsInterstitialReady(), c.ads);
        // On an allowed day the start itself requests the bottom banner and the LowerCenter call
        // reuses it. UpperCenter adds the top one, which makes two.
        EXPECT_EQ(s.sdk->banners.size(), c.ads ? 2u : 0u);
        EXPECT_EQ(s.sdk->interstitials.size(), c.ads ? 1u : 0u);

        s.ads().ShowInterstitialAds("LittleGameSelector");
        s.settle();
        // A coin toss may pick either the video or the interstitial, so the two counts are added:
        // exactly one advert on an allowed day, none otherwise.
        EXPECT_EQ(s.sdk->shown.size() + static_cast<std::size_t>(s.sdk->interstitialShows()), c.ads ? 1u : 0u);
        if (!c.ads) {
            EXPECT_EQ(s.w->activeSceneName(), "LittleGameSelector") << "no advert: straight on";
        }
    }

    // An interstitial loaded the day before is not shown on the day.
    AdsTestScene s({2019, 8, 31, 22, 0, 0});
    s.startAds();
    ASSERT_TRUE(s.ads().IsInterstitialReady());
    // Only the clock moves; the loaded interstitial stays where it is. The date therefore has to
    // be checked when an advert is about to be shown, not just when it is requested.
    s.w->clock().set({2019, 9, 1, 9, 0, 0});
    EXPECT_FALSE(s.ads().IsInterstitialReady());
    s.ads().ShowInterstitial();
    EXPECT_EQ(s.sdk->interstitialShows(), 0);
}

TEST(MobileAdsManager, ShowingWithNothingLoadedAsksForOneAndShowsNothing) {
    AdsTestScene s;
    s.startAds(false);
    // The failure ends the pending load. Without it the first request would still count as
    // loading, and ShowInterstitial could not start the second one expected below.
    s.sdk->failInterstitial();
    s.ads().ShowInterstitial();
    EXPECT_EQ(s.sdk->interstitials.size(), 2u);
    EXPECT_EQ(s.sdk->interstitialShows(), 0);
}

TEST(MobileAdsManager, InterstitialRequestsWaitForTheLoadOrTenMinutes) {
    AdsTestScene s;
    s.startAds(false); // the first request never answers
    ASSERT_EQ(s.sdk->interstitials.size(), 1u);

    // Clearing the log makes sure the message found next comes from this request and not from an
    // earlier one.
    s.w.log().clear();
    s.ads().RequestInterstitial();
    EXPECT_TRUE(s.w.log().contains("Interstitial Is Loading"));
    s.w.advance(590);
    s.ads().RequestInterstitial();
    EXPECT_EQ(s.sdk->interstitials.size(), 1u) << "one load at a time within 600 seconds";
    // 590 + 11 = 601 seconds since the first request, just past the limit. The refused call at 590
    // seconds must not restart the wait, or only 11 seconds would have passed here.
    s.w.advance(11);
    s.ads().RequestInterstitial();
    ASSERT_EQ(s.sdk->interstitials.size(), 2u) << "a silent request is given up after 600 seconds";
    // The abandoned interstitial is destroyed when its replacement is made, so a late answer to it
    // has nothing left to act on.
    EXPECT_TRUE(s.sdk->interstitials[0]->destroyed);
    EXPECT_EQ(s.sdk->interstitials[1]->loadRequests, 1);

    // A failed load lets the next request start at once.
    s.sdk->failInterstitial();
    EXPECT_TRUE(s.w.log().contains("HandleInterstitialFailedLoaded event received"));
    EXPECT_FALSE(s.ads().IsInterstitialLoading);
    s.ads().RequestInterstitial();
    EXPECT_EQ(s.sdk->interstitials.size(), 3u);

    // Loaded and not shown yet still counts as loading.
    s.sdk->fillInterstitial();
    EXPECT_TRUE(s.w.log().contains("HandleInterstitialLoaded event received"));
    EXPECT_TRUE(s.ads().IsInterstitialReady());
    s.w.log().clear();
    s.ads().RequestInterstitial();
    EXPECT_TRUE(s.w.log().contains("Interstitial Is Loading"));
    EXPECT_EQ(s.sdk->interstitials.size(), 3u);
}

TEST(MobileAdsManager, CloseFromAnotherThreadRaisesTheEventOnceOnTheMainThreadNextFrame) {
    AdsTestScene s;
    s.startAds();
    MobileAdsManager& ads = s.ads();
    const std::thread::id mainThread = std::this_thread::get_id();

    int firstCalls = 0, secondCalls = 0;
    bool allOnMain = true;
    // The tokens exist before the handlers because each lambda captures its own by reference. add
    // fills in the value, and the lambda reads it only when the event is raised.
    eng::Event<>::Token first = 0, second = 0;
    first = ads.InterstitialClosed.add([&] {
        ++firstCalls;
        allOnMain = allOnMain && std::this_thread::get_id() == mainThread;
        ads.InterstitialClosed.remove(first);
    });
    // Two handlers are needed here: the first removes itself while the event is being raised, and
    // that must not make the event skip the second.
    second = ads.InterstitialClosed.add([&] {
        ++secondCalls;
        allOnMain = allOnMain && std::this_thread::get_id() == mainThread;
        ads.InterstitialClosed.remove(second);
    });
    ads.ShowInterstitial();
    ASSERT_EQ(s.sdk->interstitialShows(), 1);

    s.sdk->closeInterstitialFromThread();
    EXPECT_EQ(firstCalls + secondCalls, 0) << "nothing runs on the SDK's thread";
    // The SDK's thread leaves this flag set, and the manager's next frame turns it into the event.
    // Handlers that load scenes therefore run on the main thread.
    EXPECT_TRUE(ads.IsInterstitialClosed->load());
    s.w.step();
    EXPECT_EQ(firstCalls, 1);
    EXPECT_EQ(secondCalls, 1);
    EXPECT_TRUE(allOnMain);
    EXPECT_TRUE(ads.InterstitialClosed.empty()) << "each handler removed itself";
    EXPECT_TRUE(s.w.log().contains("HandleInterstitialClosed event received"));
    EXPECT_EQ(s.sdk->interstitials.size(), 2u) << "the next interstitial is requested at once";
    EXPECT_TRUE(ads.IsInterstitialLoading);

    s.w.step(10);
    EXPECT_EQ(firstCalls + secondCalls, 2) << "raised once";
}

// Which advert ShowInterstitialAds picks, by what is ready and the coin toss, and that the
// hub loads only once that advert is over.
TEST(MobileAdsManager, ShowInterstitialAdsPicksAnAdvertThenLoadsTheScene) {
    // Direct means that no advert was ready, so the scene loads without waiting for anything.
    enum class Expect { Interstitial, Video, Direct };
    bool sawTossToInterstitial = false, sawTossToVideo = false;
    // Two by two readiness states with six seeds each give 24 runs, each in a scene of its own so
    // that nothing carries over.
    for (const bool interstitialReady : {false, true})
        for (const bool videoReady : {false, true})
            for (std::uint64_t seed = 1; seed <= 6; ++seed) {
                SCOPED_TRACE("interstitial " + std::to_string(interstitialReady) + " video " +
                             std::to_string(videoReady) + " seed " + std::to_string(seed));
                AdsTestScene s({2024, 5, 10, 12, 0, 0}, seed);
                s.startAds(interstitialReady);
                s.sdk->setReady(kVideoPlacement, videoReady);

                // The probe is a copy, so tossing it does not use up the number the manager will
                // draw. It has to be taken after startAds and before ShowInterstitialAds, or the
                // two generators would no longer be at the same point.
                eng::Random probe = s.w->random();
                const bool tossSaysInterstitial = probe.range(0, 2) == 0;
                // The toss matters only when both adverts are ready; otherwise the ready one is
                // used. For example, a toss for the interstitial with only the video ready gives
                // Video, and a toss for the video with only the interstitial ready gives
                // Interstitial.
                const Expect expected = tossSaysInterstitial && interstitialReady ? Expect::Interstitial
                                        : videoReady                              ? Expect::Video
                                        : interstitialReady                       ? Expect::Interstitial
                                                                                  : Expect::Direct;
                // Only runs with both adverts ready count here, because in the others readiness
                // alone forces the choice. If a change to the generator makes seeds 1 to 6 all
                // fall on one side, the last check of this test fails.
                if (interstitialReady && videoReady)
                    (expected == Expect::Interstitial ? sawTossToInterstitial : sawTossToVideo) = true;

                s.ads().ShowInterstitialAds("LittleGameSelector");
                EXPECT_EQ(s.ads().NextSceneName, "LittleGameSelector");
                // Settling before the checks gives a scene load that came too early time to
                // happen, so finding "Room" still active really shows that the manager waits.
                s.settle();
                switch (expected) {
                case Expect::Interstitial:
                    EXPECT_EQ(s.sdk->interstitialShows(), 1);
                    EXPECT_TRUE(s.sdk->shown.empty());
                    EXPECT_EQ(s.w->activeSceneName(), "Room") << "waits for the close";
                    s.sdk->closeInterstitialFromThread();
                    break;
                case Expect::Video:
                    EXPECT_EQ(s.sdk->shown, std::vector<std::string>{kVideoPlacement});
                    EXPECT_EQ(s.sdk->interstitialShows(), 0);
                    EXPECT_EQ(s.w->activeSceneName(), "Room") << "waits for the video";
                    // Skipped is enough to go on: the scene change does not depend on the player
                    // watching to the end.
                    s.sdk->finish(kVideoPlacement, AdShowResult::Skipped);
                    break;
                case Expect::Direct:
                    EXPECT_TRUE(s.sdk->shown.empty());
                    EXPECT_EQ(s.sdk->interstitialShows(), 0);
                    break;
                }
                s.settle();
                EXPECT_EQ(s.w->activeSceneName(), "LittleGameSelector");
                // The wait for the close must leave no handler behind, or a later, unrelated close
                // would run it again.
                EXPECT_TRUE(s.ads().InterstitialClosed.empty());
            }
    EXPECT_TRUE(sawTossToInterstitial && sawTossToVideo) << "both sides of the coin toss were tried";
}

TEST(MobileAdsManager, SpecialVideoGoesOnWhateverTheResultButOnlyForItsOwnVideo) {
    for (const AdShowResult result : {AdShowResult::Failed, AdShowResult::Skipped, AdShowResult::Finished}) {
        SCOPED_TRACE(static_cast<int>(result));
        AdsTestScene s;
        s.startAds();
        s.sdk->setReady(kVideoPlacement, true);
        s.ads().ShowSpecialVideo("Scene_OutDoor");
        // SceneVideo marks that a scene is waiting for this video to end. It has to survive the
        // end of another placement and is cleared only by the video's own result or by the
        // timeout.
        EXPECT_TRUE(s.ads().SceneVideo);
        EXPECT_EQ(s.sdk->shown, std::vector<std::string>{kVideoPlacement});

        // Someone else's rewarded video ends meanwhile: not ours, nothing changes.
        s.sdk->finish(kRewardedVideoPlacement, AdShowResult::Finished);
        s.settle();
        EXPECT_TRUE(s.ads().SceneVideo);
        EXPECT_EQ(s.w->activeSceneName(), "Room");

        s.w.log().clear();
        s.sdk->finish(kVideoPlacement, result);
        // The mark is cleared within the finish call itself, while the scene change still needs
        // the frames run by settle.
        EXPECT_FALSE(s.ads().SceneVideo);
        s.settle();
        EXPECT_EQ(s.w->activeSceneName(), "Scene_OutDoor");
        // Both sides are booleans: the warnings consist of exactly this one line if, and only if,
        // the result was Failed. The log was cleared just before finish, so earlier warnings
        // cannot disturb the comparison.
        EXPECT_EQ(s.w.log().lines(eng::LogLevel::Warning) == std::vector<std::string>{kVideoFailedWarning},
                  result == AdShowResult::Failed);
    }

    // Without a ready video the scene loads at once; without a scene nothing loads.
    AdsTestScene s;
    s.startAds();
    s.ads().ShowSpecialVideo("");
    s.settle();
    EXPECT_EQ(s.w->activeSceneName(), "Room");
    s.ads().ShowSpecialVideo("Scene_OutDoor");
    s.settle();
    EXPECT_EQ(s.w->activeSceneName(), "Scene_OutDoor");
    EXPECT_TRUE(s.sdk->shown.empty());

    // A "video" shown with no follow-up loads nothing when it ends.
    s.sdk->setReady(kVideoPlacement, true);
    s.ads().ShowVideoAd();
    s.sdk->finish(kVideoPlacement, AdShowResult::Finished);
    s.settle();
    EXPECT_EQ(s.w->activeSceneName(), "Scene_OutDoor");
}

TEST(MobileAdsManager, AnAdvertThatNeverAnswersDoesNotHoldTheGameForever) {
    AdsTestScene s;
    s.startAds();
    // A short limit keeps the test quick. The waits of 4.8 and 0.3 seconds end at 5.1, so they
    // check one moment before the limit and one after it.
    s.ads().AdAnswerTimeout = 5;
    s.sdk->setReady(kVideoPlacement, true);
    s.ads().ShowSpecialVideo("Scene_OutDoor");
    s.w.advance(4.8);
    EXPECT_EQ(s.w->activeSceneName(), "Room");
    s.w.advance(0.3);
    s.settle();
    EXPECT_EQ(s.w->activeSceneName(), "Scene_OutDoor");
    EXPECT_FALSE(s.ads().SceneVideo);
    s.sdk->finish(kVideoPlacement, AdShowResult::Finished); // far too late: ignored

    int closes = 0;
    eng::Event<>::Token token = 0;
    token = s.ads().InterstitialClosed.add([&] {
        ++closes;
        s.ads().InterstitialClosed.remove(token);
    });
    // The same limit applies to interstitials. When no close arrives within it, the manager raises
    // InterstitialClosed itself, so that callers waiting for the event can go on.
    s.ads().ShowInterstitial();
    ASSERT_EQ(s.sdk->interstitialShows(), 1);
    s.w.advance(4.8);
    EXPECT_EQ(closes, 0);
    s.w.advance(0.3);
    EXPECT_EQ(closes, 1) << "the caller goes on without the close";
    s.sdk->closeInterstitial(); // the SDK wakes up after all
    s.w.step(3);
    EXPECT_EQ(closes, 1);
}

TEST(MobileAdsManager, BannersShowWhenWantedAndLoaded) {
    AdsTestScene s;
    // This early call requests nothing, but the wish is remembered: the banner requested at the
    // start becomes visible as soon as it loads.
    s.ads().ShowBannerAds(BannerAnchor::LowerCenter);
    EXPECT_TRUE(s.sdk->banners.empty()) << "no banner before the SDK has started";
    s.startAds();
    auto* bottom = s.sdk->liveBanner(AdBannerPosition::Bottom);
    ASSERT_NE(bottom, nullptr);
    // One load, although both the early call and the SDK start wanted this banner.
    EXPECT_EQ(bottom->loadRequests, 1);
    s.sdk->fillBanners();
    EXPECT_TRUE(bottom->visible()) << "wanted before it loaded";
    EXPECT_TRUE(s.w.log().contains("HandleAdLoaded Down event received"));

    s.ads().ShowBannerAds(BannerAnchor::MiddleCenter);
    s.ads().ShowBannerAds(BannerAnchor::LowerLeft);
    EXPECT_EQ(s.sdk->banners.size(), 1u) << "only the centred edges have banners";

    // Unlike the bottom banner, the top one is not requested at the start. The first UpperCenter
    // call creates it.
    s.ads().ShowBannerAds(BannerAnchor::UpperCenter);
    auto* top = s.sdk->liveBanner(AdBannerPosition::Top);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->size, eng::AdBannerSize::SmartFullWidth);
    EXPECT_TRUE(s.w.log().contains("RequestBannerTop"));
    s.sdk->fillBanners();
    EXPECT_TRUE(top->visible());
    EXPECT_TRUE(s.w.log().contains("HandleAdLoaded Top event received"));

    // Hiding keeps both banners loaded, so the next ShowBannerAds can show the bottom one at once
    // and the number of banners stays at two.
    s.ads().HideBannerAds();
    EXPECT_FALSE(top->visible());
    EXPECT_FALSE(bottom->visible());
    s.ads().ShowBannerAds(BannerAnchor::LowerCenter);
    EXPECT_TRUE(bottom->visible()) << "shown again without a new request";
    EXPECT_EQ(s.sdk->banners.size(), 2u);

    // Destroying also forgets that the lower banner was wanted, so the next ShowBannerAds has to
    // request a new one. The fake SDK keeps destroyed banners readable, which is why top and
    // bottom can still be examined.
    s.ads().DestroyBanner();
    EXPECT_TRUE(top->destroyed);
    EXPECT_TRUE(bottom->destroyed);
    EXPECT_FALSE(s.ads().IsLowerBanner);

    // A banner hidden while it still loads stays hidden when it arrives.
    s.ads().ShowBannerAds(BannerAnchor::LowerCenter);
    s.ads().HideBannerAds();
    s.sdk->fillBanners();
    ASSERT_NE(s.sdk->liveBanner(AdBannerPosition::Bottom), nullptr);
    EXPECT_FALSE(s.sdk->liveBanner(AdBannerPosition::Bottom)->visible());
}

TEST(MobileAdsManager, WithoutAdvertSdksEveryFlowGoesStraightOn) {
    // A bare TestWorld is used instead of AdsTestScene, so no advert SDK is provided and the
    // scenes have to be added by hand.
    eng::test::TestWorld w;
    w->scenes().add("Room", [](eng::World& world) { world.createObject("ads").addComponent<MobileAdsManager>(); });
    w->scenes().add("LittleGameSelector", [](eng::World&) {});
    w->scenes().add("Scene_OutDoor", [](eng::World&) {});
    w.loadNow("Room");
    MobileAdsManager& ads = *MobileAdsManager::Instance;
    EXPECT_FALSE(ads.IsVideoReady());
    EXPECT_FALSE(ads.IsRewardedVideoReady());
    EXPECT_FALSE(ads.IsInterstitialReady());
    ads.ShowBannerAds(BannerAnchor::LowerCenter);
    ads.ShowInterstitial();
    ads.ShowInterstitialAds("LittleGameSelector");
    w.step(3);
    EXPECT_EQ(w->activeSceneName(), "LittleGameSelector");
    ads.ShowSpecialVideo("Scene_OutDoor");
    w.step(3);
    EXPECT_EQ(w->activeSceneName(), "Scene_OutDoor");
    // This covers all the calls above, including the banner and interstitial ones that have no
    // check of their own: a missing SDK is a normal state, not an error.
    EXPECT_EQ(w.log().count(eng::LogLevel::Error), 0);
}

} // namespace
} // namespace game
