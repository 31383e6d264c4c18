/*
 * Drives the coins panel and the top-banner screen against the fake advert SDK, which lets a test
 * decide what is ready and when a result is reported. For the panel, the path under test runs from
 * opening it, through ShowVideo and the SDK's result, to the coin balance and the delayed closing.
 * For the banner screen, it runs from loading the scene to banner visibility and the initial
 * advert. Scenes are swapped during the tests to check that components let go of the SDK and the
 * banner when they disappear.
 */
#include <gtest/gtest.h>

#include "game/ads/AdsTestScene.hpp"
#include "game/ads/AdsTypes.hpp"
#include "game/ads/AdsVedio.hpp"
#include "game/ads/UIPanelTopAds.hpp"
#include "game/ads/VedioAdsShow.hpp"
#include "game/frame/GameSaveManager.hpp"

namespace game {
namespace {

using eng::AdBannerPosition;
using eng::AdShowResult;

// The living room's coins panel beside the ad service, and a tappable object that opens it.
struct CoinsPanelScene : test::AdsTestScene {
    // The base constructor has already loaded "Room", so the ad service exists before "Living" is
    // loaded. The SDK start is completed last, when both the service and the coins panel are in
    // place.
    explicit CoinsPanelScene(std::uint64_t seed = 1) : test::AdsTestScene({2024, 5, 10, 12, 0, 0}, seed) {
        w->scenes().add("Living", [](eng::World& world) {
            eng::Object& holder = world.createObject("coins");
            auto& coins = holder.addComponent<AdsVedio>();
            eng::Object& panel = world.createObject("Panel_Coin", &holder);
            // Starts closed, so the tests can tell that Show or a tap on the coin box opened it.
            panel.setActive(false);
            coins.panel = panel;
            auto& sound = holder.addComponent<eng::AudioSource>();
            // 48000 samples at 48 kHz last one second, long enough for the sound to be still
            // playing when the payout check looks at it.
            sound.clip = eng::AudioClip::create("getcoin", std::vector<float>(48000, 0.1f), 1, 48000);
            coins._getcoin = sound;
            world.createObject("coin box").addComponent<VedioAdsShow>();
        });
        w.loadNow("Living");
        startAds();
    }
    AdsVedio& coins() { return *AdsVedio::instace; }
    bool panelShown() { return coins().panel->activeSelf(); }
    int coinBalance() { return Singleton<GameSaveManager>::Instance()->getCurrentCoin(); }
};

TEST(AdsVedio, PaysThirtyToFortyNineCoinsOnlyForItsOwnFinishedRewardedVideo) {
    // One way a video result can arrive. A payout needs three things together: the panel asked for
    // the video, the result is for the rewarded placement, and it is Finished. Each failing row
    // breaks one of them.
    struct Case {
        const char* name;
        bool panelAsked; // the panel itself asked for the video
        const char* resultPlacement;
        AdShowResult result;
        bool pays;
    };
    const Case cases[] = {
        {"finished", true, kRewardedVideoPlacement, AdShowResult::Finished, true},
        {"skipped", true, kRewardedVideoPlacement, AdShowResult::Skipped, false},
        {"failed", true, kRewardedVideoPlacement, AdShowResult::Failed, false},
        {"another placement", true, kVideoPlacement, AdShowResult::Finished, false},
        {"someone else's video", false, kRewardedVideoPlacement, AdShowResult::Finished, false},
    };
    for (const Case& c : cases)
        for (std::uint64_t seed = 1; seed <= 3; ++seed) {
            SCOPED_TRACE(std::string(c.name) + " seed " + std::to_string(seed));
            CoinsPanelScene s(seed);
            s.coins().Show();
            ASSERT_TRUE(s.panelShown());
            const int before = s.coinBalance();
            if (c.panelAsked) {
                // Must come before ShowVideo, which shows nothing while the placement is not
                // ready.
                s.sdk->setReady(kRewardedVideoPlacement, true);
                s.coins().ShowVideo();
                EXPECT_EQ(s.sdk->shown, std::vector<std::string>{kRewardedVideoPlacement});
                EXPECT_TRUE(s.coins().videoAdShowing);
            }
            s.sdk->finish(c.resultPlacement, c.result);

            const int paid = s.coinBalance() - before;
            if (c.pays) {
                EXPECT_GE(paid, 30);
                EXPECT_LE(paid, 49);
                EXPECT_TRUE(s.coins()._getcoin->isPlaying());
                // The panel closes on a delay: at 0.25 seconds it is still open, and at 0.25 + 0.1
                // = 0.35 it is past the 0.3 mark.
                s.w.advance(0.25);
                EXPECT_TRUE(s.panelShown()) << "closes 0.3 seconds later";
                s.w.advance(0.1);
                EXPECT_FALSE(s.panelShown());
            } else {
                EXPECT_EQ(paid, 0);
                // Longer than the 0.3 second closing delay, so a close wrongly started by an
                // unpaid result would show here.
                s.w.advance(0.5);
                EXPECT_TRUE(s.panelShown());
            }
            // A result for another placement leaves the panel still waiting for its own.
            EXPECT_EQ(s.coins().videoAdShowing,
                      c.panelAsked && std::string(c.resultPlacement) != kRewardedVideoPlacement);
            EXPECT_EQ(s.w.log().contains(kVideoFailedWarning), c.result == AdShowResult::Failed);

            // A second report of the same video pays nothing more.
            const int afterFirst = s.coinBalance();
            s.sdk->finish(kRewardedVideoPlacement, AdShowResult::Finished);
            // Leaves out the "another placement" row: there the panel is still waiting, so this
            // report is the first one for its own video and not a repeat.
            if (!(c.panelAsked && std::string(c.resultPlacement) != kRewardedVideoPlacement)) {
                EXPECT_EQ(s.coinBalance(), afterFirst);
            }
        }
}

TEST(AdsVedio, PanelOpensFromTheRoomAndWatchDoesNothingWithoutAVideo) {
    CoinsPanelScene s;
    ASSERT_FALSE(s.panelShown());
    s.w->find("coin box")->getComponent<VedioAdsShow>()->Click();
    EXPECT_TRUE(s.panelShown());

    s.coins().ShowVideo(); // nothing ready
    EXPECT_TRUE(s.sdk->shown.empty());
    EXPECT_FALSE(s.coins().videoAdShowing);

    // The video is made ready too, so the date alone is left as the reason for not showing it.
    s.w->clock().set({2019, 9, 1, 10, 0, 0});
    s.sdk->setReady(kRewardedVideoPlacement, true);
    s.coins().ShowVideo();
    EXPECT_TRUE(s.sdk->shown.empty()) << "no advert on the cut-off days";

    s.coins().Close();
    // Close uses the same delay as a payout, so the test waits just over 0.3 seconds.
    s.w.advance(0.35);
    EXPECT_FALSE(s.panelShown());

    // Gone with its scene: no longer hears results.
    const std::size_t listeners = s.sdk->listenerCount();
    s.w.loadNow("Scene_LivingRoom");
    EXPECT_FALSE(AdsVedio::instace);
    EXPECT_EQ(s.sdk->listenerCount(), listeners - 1);
}

TEST(UIPanelTopAds, KeepsTheBottomBannerForItsScreen) {
    test::AdsTestScene s;
    s.startAds();
    // Loading a banner does not show it; it stays hidden until a screen that wants it appears.
    s.sdk->fillBanners();
    auto* bottom = s.sdk->liveBanner(AdBannerPosition::Bottom);
    ASSERT_NE(bottom, nullptr);
    EXPECT_FALSE(bottom->visible()) << "loaded unwanted";

    s.w->scenes().add("Store", [](eng::World& world) { world.createObject("top ads").addComponent<UIPanelTopAds>(); });
    s.w.loadNow("Store");
    s.w.step();
    ASSERT_TRUE(UIPanelTopAds::instance);
    EXPECT_TRUE(bottom->visible());

    UIPanelTopAds::instance->HideBanner();
    EXPECT_TRUE(UIPanelTopAds::instance->is_hide);
    EXPECT_FALSE(bottom->visible());
    UIPanelTopAds::instance->ShowBanner();
    EXPECT_FALSE(UIPanelTopAds::instance->is_hide);
    EXPECT_TRUE(bottom->visible());

    // Leaves the screen without calling HideBanner, so the component has to hide the banner itself
    // as it goes away.
    s.w.loadNow("Scene_LivingRoom");
    EXPECT_FALSE(UIPanelTopAds::instance);
    EXPECT_FALSE(bottom->visible()) << "hidden when its screen goes";
}

TEST(UIPanelTopAds, InitialAdvertIsAnInterstitialElseAVideoWithNoFollowUp) {
    struct Case {
        bool interstitial, video;
        int interstitialShows;
        std::size_t videosShown;
    };
    // The rows cover both ready, only the video ready, and neither. The interstitial is preferred,
    // the video is the fallback, and with neither nothing is shown.
    for (const Case c : {Case{true, true, 1, 0}, Case{false, true, 0, 1}, Case{false, false, 0, 0}}) {
        // Labels a failure with the two flags, for example "01" for no interstitial but a ready
        // video.
        SCOPED_TRACE(std::to_string(c.interstitial) + std::to_string(c.video));
        test::AdsTestScene s;
        s.startAds(c.interstitial);
        s.sdk->setReady(kVideoPlacement, c.video);
        s.w->scenes().add("Store",
                          [](eng::World& world) { world.createObject("top ads").addComponent<UIPanelTopAds>(); });
        s.w.loadNow("Store");
        UIPanelTopAds::instance->ShowInitInterstital();
        EXPECT_EQ(s.sdk->interstitialShows(), c.interstitialShows);
        EXPECT_EQ(s.sdk->shown.size(), c.videosShown);
        // Reports a finished video in every row and allows time for a scene change. The scene must
        // still be "Store", because the initial advert has no destination attached.
        s.sdk->finish(kVideoPlacement, AdShowResult::Finished);
        s.settle();
        EXPECT_EQ(s.w->activeSceneName(), "Store");
    }
}

} // namespace
} // namespace game
