/*
 * Checks the town's screen controls: the walk and run switch, the energy bar, the coin label and
 * the way home through the adverts. Fake SDKs stand in for the advert services, so a test decides
 * which advert is ready and when it ends. ButtonBack starts the way home, and the tests then let
 * time pass and look at the active scene to see whether the advert held it back or released it.
 */
#include "game/world/UIOutDoor.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "engine/ui/UiButton.hpp"
#include "engine/ui/UiLabel.hpp"
#include "engine/ui/UiSlider.hpp"
#include "game/ads/MobileAdsManager.hpp"
#include "game/scenes/GameScenes.hpp"
#include "game/world/PlayerOutDoorManager.hpp"
#include "game/world/PlayerOutMove.hpp"
#include "support/FakeAdSdk.hpp"
#include "support/TestWorld.hpp"

namespace game {
namespace {

// The town with the fake advert SDKs behind the ad service; the SDK has started, and the
// interstitial and the gate video are ready as asked.
struct TownWithAds {
    eng::test::TestWorld w;
    std::shared_ptr<eng::test::FakeAdSdk> sdk = std::make_shared<eng::test::FakeAdSdk>();

    TownWithAds(bool interstitial, bool video, std::uint64_t seed = 1) : w(":memory:", seed) {
        w->provide<eng::AdSdkVideo>(sdk);
        w->provide<eng::AdSdkDisplay>(sdk);
        registerGameScenes(w.world());
        w.loadNow("Scene_OutDoor");
        w->createObject("MobileAdsManager").addComponent<MobileAdsManager>();
        // The order matters: the SDK is provided before the manager exists, the manager gets a
        // frame to run, and only then does the start complete. The interstitial is filled after
        // that, and the last wait gives the town time to settle before a button is pressed.
        w.step();
        sdk->completeStart();
        if (interstitial) sdk->fillInterstitial();
        sdk->setReady("video", video);
        w.advance(0.6);
    }
    UIOutDoor& ui() { return *UIOutDoor::instance; }
    int interstitialsShown() const {
        const auto* i = sdk->newestInterstitial();
        return i ? i->shows : 0;
    }
    // Time really passes here, so calling it twice in one test adds the waits together.
    bool homeAfter(double seconds) {
        w.advance(seconds);
        return w->activeSceneName() == "Scene_LivingRoom";
    }
};

TEST(UIOutDoor, StartsInWalkModeWithTheEnergyBarFilledAndTheSwitchTogglesTheDog) {
    TownWithAds town(false, false);
    UIOutDoor& ui = town.ui();
    PlayerOutMove& move = *PlayerOutDoorManager::instance->GetCurrentPlayer()->getComponent<PlayerOutMove>();
    EXPECT_FALSE(ui.is_run);
    EXPECT_FALSE(move.is_can_run);
    EXPECT_FLOAT_EQ(ui.energy->value(), 1.0f);
    ui.ButtonRunChange();
    EXPECT_TRUE(move.is_can_run);
    EXPECT_EQ(ui._changebutton->object().findChild("Caption")->getComponent<eng::UiLabel>()->text, "Run");

    move.SetPlayerHit(); // any energy change reaches the bar
    EXPECT_NEAR(ui.energy->value(), 0.9f, 1e-4f);
    // The argument is an amount to add, not the number to show, so two calls with 1 read "2".
    ui.ShowLabelCoin(1);
    ui.ShowLabelCoin(1);
    EXPECT_EQ(ui._label->text, "2");
}

TEST(UIOutDoor, BackGoesHomeAtOnceWithoutAdverts) {
    TownWithAds town(false, false);
    town.ui().ButtonBack();
    EXPECT_TRUE(town.homeAfter(3));
    EXPECT_TRUE(town.sdk->shown.empty());
}

TEST(UIOutDoor, BackWaitsForTheGateVideoAndOnlyItsOwnResult) {
    TownWithAds town(false, true);
    town.ui().ButtonBack();
    ASSERT_EQ(town.sdk->shown, (std::vector<std::string>{"video"}));
    EXPECT_TRUE(town.ui().videoAdShowing);
    // A result for another placement must not open the way home, which is why three more seconds
    // pass before the right one arrives.
    town.sdk->finish("rewardedVideo", eng::AdShowResult::Finished); // someone else's
    EXPECT_FALSE(town.homeAfter(3));
    town.sdk->finish("video", eng::AdShowResult::Failed);
    EXPECT_TRUE(town.w.log().contains("The ad did not finish due to an error."));
    EXPECT_TRUE(town.homeAfter(3)) << "a failed video still goes home";
}

TEST(UIOutDoor, BackShowsTheInterstitialAndGoesHomeWhenItCloses) {
    TownWithAds town(true, false);
    town.ui().ButtonBack();
    EXPECT_EQ(town.interstitialsShown(), 1);
    EXPECT_FALSE(town.homeAfter(2));
    town.sdk->closeInterstitial();
    EXPECT_TRUE(town.homeAfter(3));
}

TEST(UIOutDoor, WithBothReadyTheDrawPicksTheInterstitialOrTheVideo) {
    int interstitials = 0, videos = 0;
    // Each seed builds a new town, so one draw cannot affect the next. A single seed could only
    // show one of the two adverts; over ten, both have to turn up, while each press still shows
    // exactly one.
    for (std::uint64_t seed = 1; seed <= 10; ++seed) {
        TownWithAds town(true, true, seed);
        town.ui().ButtonBack();
        interstitials += town.interstitialsShown();
        videos += static_cast<int>(town.sdk->shown.size());
        EXPECT_EQ(town.interstitialsShown() + static_cast<int>(town.sdk->shown.size()), 1) << "seed " << seed;
    }
    EXPECT_GT(interstitials, 0);
    EXPECT_GT(videos, 0);
}

} // namespace
} // namespace game
