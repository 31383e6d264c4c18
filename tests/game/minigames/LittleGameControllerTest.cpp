/*
 * Checks how the player moves between the mini-game hub, its games and the living room, and how
 * adverts and coin payouts fit into those moves. Hub loads the selector scene, while FrameScene
 * loads a bare scene holding a single game frame. Both give the world a fake advert SDK and keep a
 * pointer to it, through which a test makes adverts ready and ends them. Tests act by calling the
 * components' methods and then step frames until the expected scene is active, because a change of
 * scene takes time.
 */
#include "game/minigames/LittleGameController.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "game/minigames/LittleGameSelectorUI.hpp"
#include "game/minigames/MiniGameFrame.hpp"
#include "game/minigames/drawlines/GameDrawLineData.hpp"
#include "game/scenes/GameScenes.hpp"
#include "game/scenes/LoadingPanel.hpp"
#include "support/FakeAdSdk.hpp"
#include "support/TestWorld.hpp"

namespace game {
namespace {

// The game's scenes with the fake advert SDKs; the living room and the draw-lines game are
// bare stand-ins so a change of scene is cheap to watch.
struct Hub {
    eng::test::TestWorld w;
    std::shared_ptr<eng::test::FakeAdSdk> sdk = std::make_shared<eng::test::FakeAdSdk>();

    explicit Hub(bool withAdService = true) {
        // A fixed time keeps the result independent of the day the test runs.
        w->clock().set({2024, 5, 10, 12, 0, 0});
        // One object serves both interfaces, so a test controls videos and display adverts through
        // the same pointer. It is provided before the scene loads, so that components starting
        // with the scene can find it.
        w->provide<eng::AdSdkVideo>(sdk);
        w->provide<eng::AdSdkDisplay>(sdk);
        registerGameScenes(w.world());
        // These names are added after registerGameScenes, so the bare builders are the ones used
        // for them.
        for (const char* name : {"Scene_LivingRoom", "GameDrawLine"})
            w->scenes().add(name, [](eng::World& world) { buildLoadingPanel(world); });
        if (!withAdService) {
            // A hub without the ad service: only the loading panel and the controller.
            w->scenes().add("LittleGameSelector", [](eng::World& world) {
                buildLoadingPanel(world);
                auto& c = world.createObject("LittleGameController").addComponent<LittleGameController>();
                c.SceneNames = {"Game2048"};
            });
        }
        w.loadNow("LittleGameSelector");
        w.step();
    }
    // Looks the controller up at each call, as a pointer kept across a change of scene could be
    // stale. The result is not checked, so a scene with a controller must be active.
    LittleGameController& controller() { return *w->findObjectOfType<LittleGameController>(); }
    // Steps until the scene is active; false past the limit.
    bool reaches(const std::string& scene, int maxFrames = 300) {
        // Looks before it steps, so a scene that is already active costs no frame. By default it
        // looks 300 times before giving up.
        for (int i = 0; i < maxFrames; ++i, w.step())
            if (w->activeSceneName() == scene) return true;
        return false;
    }
};

TEST(LittleGameController, WithoutAdvertsTheBackButtonGoesStraightHome) {
    // Covers two ways of having no advert: no ad service in the scene at all, and a service whose
    // SDK has never completed its start.
    for (bool withAdService : {false, true}) {
        Hub hub(withAdService);
        hub.controller().BackToMainGame();
        EXPECT_TRUE(hub.reaches("Scene_LivingRoom")) << withAdService;
        EXPECT_TRUE(hub.sdk->shown.empty());
    }
}

TEST(LittleGameController, AReadyVideoIsShownAndAnyResultLeads) {
    for (auto result : {eng::AdShowResult::Finished, eng::AdShowResult::Skipped, eng::AdShowResult::Failed}) {
        Hub hub;
        // The SDK's start is completed before the video is made ready, and both come before the
        // press, since the video must be available at that moment.
        hub.sdk->completeStart();
        hub.sdk->setReady("video", true);
        hub.controller().BackToMainGame();
        ASSERT_EQ(hub.sdk->shown, std::vector<std::string>{"video"});
        // Sixty frames without a result show that the hub waits for the advert and does not leave
        // on a timer within that time.
        hub.w.step(60);
        EXPECT_EQ(hub.w->activeSceneName(), "LittleGameSelector"); // waits for the advert
        hub.sdk->finish("video", result);
        EXPECT_TRUE(hub.reaches("Scene_LivingRoom"));
        // Compares two truth values: the message must be in the log after a failure and absent
        // after the other two results.
        EXPECT_EQ(hub.w.log().contains("The ad did not finish due to an error."), result == eng::AdShowResult::Failed);
    }
}

TEST(LittleGameController, AnInterstitialIsWaitedFor) {
    Hub hub;
    hub.sdk->completeStart();
    hub.sdk->fillInterstitial();
    // Lets a frame pass between the fill and the press, so the filled advert can be noticed first.
    hub.w.step();
    hub.controller().BackToMainGame();
    hub.w.step(60);
    EXPECT_EQ(hub.w->activeSceneName(), "LittleGameSelector");
    hub.sdk->closeInterstitialFromThread();
    EXPECT_TRUE(hub.reaches("Scene_LivingRoom"));
}

TEST(LittleGameController, DrawLinesAlwaysStartsAtTheFirstLevel) {
    Hub hub;
    // These static values outlive scenes and worlds, so a previous run could leak into the next.
    // Each is set to something other than its starting value, which makes a missed reset visible.
    drawlines::GameDrawLineData::Current_Big_Level = 2;
    drawlines::GameDrawLineData::Current_Big_Level_Count = 5;
    drawlines::GameDrawLineData::Wantlevel_id = 4;
    drawlines::GameDrawLineData::Current_Cup = 7;
    drawlines::GameDrawLineData::Current_Coin = 30;
    hub.w->findObjectOfType<LittleGameSelectorUI>()->StartLittleGame_3();
    EXPECT_EQ(drawlines::GameDrawLineData::Current_Big_Level, 0);
    EXPECT_EQ(drawlines::GameDrawLineData::Current_Big_Level_Count, 0);
    // The wanted level starts again at 1, while the other values go back to 0.
    EXPECT_EQ(drawlines::GameDrawLineData::Wantlevel_id, 1);
    EXPECT_EQ(drawlines::GameDrawLineData::Current_Cup, 0);
    EXPECT_EQ(drawlines::GameDrawLineData::Current_Coin, 0);
    // Read before stepping on, while the hub and its controller are still loaded.
    EXPECT_EQ(hub.controller().CurrentGameIndex, 3);
    EXPECT_TRUE(hub.reaches("GameDrawLine"));
}

TEST(LittleGameController, EnteringTheHubRestoresNormalTime) {
    eng::test::TestWorld w;
    registerGameScenes(w.world());
    // Time stands still, as a paused game could leave it; loading the hub has to bring the scale
    // back to 1.
    w->time().setTimeScale(0);
    w.loadNow("LittleGameSelector");
    w.step();
    EXPECT_EQ(w->time().timeScale(), 1);
}

TEST(LittleGameSelector, OnlyGamesThisBuildHasGetATile) {
    // Every game the hub knows is registered here; the ninth button has none.
    Hub hub;
    for (const char* shown : {"ButtonGame0", "ButtonGame1", "ButtonGame2", "ButtonGame3", "ButtonGame4", "ButtonGame5",
                              "ButtonGame6", "ButtonGame7"})
        EXPECT_NE(hub.w->find(shown), nullptr) << shown;
    // The ninth button has no game, so no tile.
    EXPECT_EQ(hub.w->find("ButtonGame8"), nullptr);
    hub.w->findObjectOfType<LittleGameSelectorUI>()->StartLittleGame_0();
    EXPECT_TRUE(hub.reaches("Game2048"));
}

// A game's frame on its own, in a bare scene.
struct FrameScene {
    eng::test::TestWorld w;
    std::shared_ptr<eng::test::FakeAdSdk> sdk = std::make_shared<eng::test::FakeAdSdk>();
    // Count how often the frame calls each of its hooks.
    int continued = 0, paused = 0, backs = 0;

    FrameScene() {
        w->clock().set({2024, 5, 10, 12, 0, 0});
        w->provide<eng::AdSdkVideo>(sdk);
        w->provide<eng::AdSdkDisplay>(sdk);
        registerGameScenes(w.world());
        // The builder and the hooks capture this, so the fixture must stay at the same address
        // while its world runs.
        w->scenes().add("Frame", [this](eng::World& world) {
            buildSceneFlow(world);
            auto& f = world.createObject("GameController").addComponent<MiniGameFrame>();
            f.onRewardedContinue = [this] { ++continued; };
            f.onFocusLost = [this] { ++paused; };
            f.onBackKey = [this] { ++backs; };
        });
        w.loadNow("Frame");
        w.step();
        // The start completes only after the scene is loaded and has run a frame, so the frame's
        // ad code must cope with an SDK that becomes usable late.
        sdk->completeStart();
    }
    MiniGameFrame& frame() { return *w->findObjectOfType<MiniGameFrame>(); }
};

TEST(MiniGameFrame, RewardedContinueActsOnlyOnItsOwnVideo) {
    FrameScene s;
    s.frame().ShowRewardedAd(); // nothing ready: nothing happens
    EXPECT_TRUE(s.sdk->shown.empty());
    s.sdk->setReady("rewardedVideo", true);
    s.frame().ShowRewardedAd();
    ASSERT_EQ(s.sdk->shown, std::vector<std::string>{"rewardedVideo"});
    // A result for another placement neither continues the game nor clears the flag, so the frame
    // goes on waiting for its own video.
    s.sdk->finish("video", eng::AdShowResult::Finished); // someone else's
    EXPECT_EQ(s.continued, 0);
    EXPECT_TRUE(s.frame().videoAdShowing);
    s.sdk->finish("rewardedVideo", eng::AdShowResult::Finished);
    EXPECT_EQ(s.continued, 1);
    s.sdk->finish("rewardedVideo", eng::AdShowResult::Finished); // not asked for again
    EXPECT_EQ(s.continued, 1);

    // A skipped or failed video also clears the flag, which ends the wait, but the count of
    // continues stays at 1.
    for (auto result : {eng::AdShowResult::Skipped, eng::AdShowResult::Failed}) {
        s.frame().ShowRewardedAd();
        s.sdk->finish("rewardedVideo", result);
        EXPECT_FALSE(s.frame().videoAdShowing);
    }
    EXPECT_EQ(s.continued, 1);
}

TEST(MiniGameFrame, PaysOnceLeavesOnceAndPausesOnFocusLoss) {
    FrameScene s;
    s.w->input().setFocus(false);
    // Three frames without focus count as one pause: the hook answers the loss itself, not each
    // frame spent without focus.
    s.w.step(3);
    s.w->input().setFocus(true);
    s.w.step();
    EXPECT_EQ(s.paused, 1);

    int coin = 25;
    int payments = 0;
    // PayCoins returns what it paid and sets coin to 0, so a second call could add nothing: 25 + 0
    // = 25.
    auto pay = [&] { payments += s.frame().PayCoins(coin); };
    // Leave receives the payout as a callback. The second call stands for a repeated press while
    // the frame is already leaving.
    s.frame().Leave(pay);
    s.frame().Leave(pay);
    EXPECT_EQ(payments, 25);
    EXPECT_EQ(coin, 0);
    EXPECT_TRUE(s.frame().IsLeaving());
    // The limit of 300 frames keeps a scene change that never comes from hanging the test; the
    // check after the loop then fails instead.
    for (int i = 0; i < 300 && s.w->activeSceneName() != "LittleGameSelector"; ++i) s.w.step();
    EXPECT_EQ(s.w->activeSceneName(), "LittleGameSelector");
}

} // namespace
} // namespace game
