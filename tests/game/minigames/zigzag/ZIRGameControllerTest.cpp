/*
 * Plays the zigzag mini-game in a test world and checks its road, steering, scoring, touch calls,
 * adverts, revival and payout. Each test builds its own fixture, which loads the scene and leaves
 * the game paused, so a test that needs the car to drive calls Unpause first. Methods on the
 * controller and the car are called directly, then the world is stepped so that delayed effects
 * can happen. A crash leads to game over only after a delay, which is why Die is followed by 2.1
 * seconds of game time. What game over shows depends on a static advert counter, which tests set
 * once the fixture exists.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/audio/AudioSource.hpp"
#include "engine/physics/Collider.hpp"
#include "game/frame/GameSaveManager.hpp"
#include "game/minigames/LittleGameData.hpp"
#include "game/minigames/MiniGameFrame.hpp"
#include "game/minigames/zigzag/ZIRBlock.hpp"
#include "game/minigames/zigzag/ZIRGameController.hpp"
#include "game/minigames/zigzag/ZIRPlayer.hpp"
#include "game/scenes/GameScenes.hpp"
#include "support/FakeAdSdk.hpp"
#include "support/TestWorld.hpp"

namespace game {
namespace {

// The zigzag scene on a fresh save, with scriptable advert SDKs.
struct Zigzag {
    eng::test::TestWorld w;
    // One fake stands in for both the video and the display service, so a test scripts each kind
    // of advert through this handle.
    std::shared_ptr<eng::test::FakeAdSdk> sdk = std::make_shared<eng::test::FakeAdSdk>();

    // The order matters: the clock and the advert services are in place before the scene loads,
    // and the SDK's start completes only after the scene has run a frame.
    Zigzag() {
        // The counter is static and outlives each world, so it is cleared here. A test that wants
        // another value must set it after building the fixture, or this line overwrites it.
        LittleGameData::Game_Car_Ads_Num = 0;
        w->clock().set({2024, 5, 10, 12, 0, 0}); // a day adverts may be asked for
        w->provide<eng::AdSdkVideo>(sdk);
        w->provide<eng::AdSdkDisplay>(sdk);
        registerGameScenes(w.world());
        w.loadNow("GameZigzag");
        w.step();
        sdk->completeStart();
        w.step();
    }
    // Looked up afresh on each call and dereferenced unchecked, so it may be used only while the
    // zigzag scene is loaded.
    ZIRGameController& game() { return *w->findObjectOfType<ZIRGameController>(); }
    eng::Object& car() { return *game().playerObjects[0].get(); }
    // An empty reference counts as not showing. Only the panel's own active flag is read, not
    // those of its parents.
    bool showing(const eng::Ref<eng::Object>& panel) { return panel.get() && panel.get()->activeSelf(); }
    // The saved balance, as opposed to the controller's coin, which counts the current run until
    // it is paid out.
    int balance() { return Singleton<GameSaveManager>::Instance()->getCurrentCoin(); }
};

eng::Vec3 positionOf(const eng::Ref<eng::Object>& o) { return o.get()->transform().position(); }
// Adding a full turn before the remainder brings equal headings to one value: -90 becomes 270, and
// 360 becomes 0.
float yawOf(const eng::Ref<eng::Object>& o) {
    const float y = o.get()->transform().eulerAngles().y;
    return std::fmod(y + 360.0f, 360.0f);
}

TEST(Zigzag, ARunStartsWaitingWithOneCoinAndTheRoadAhead) {
    Zigzag z;
    ZIRGameController& g = z.game();
    EXPECT_EQ(g.coin, 1) << "the start's ChangeScore(0) counts";
    EXPECT_EQ(g.score, 0);
    EXPECT_TRUE(g.isPaused);
    EXPECT_EQ(z.w->time().timeScale(), 0);
    EXPECT_TRUE(z.showing(g.pauseCanvas));
    EXPECT_GT(glm::distance(positionOf(g.nextRoadSection), z.car().transform().position()), 20)
        << "twenty stretches laid ahead";
    g.TurnPlayer();
    EXPECT_EQ(z.car().getComponent<ZIRPlayer>()->turnDirection, 0) << "no turning before the start";
}

// Each stretch: a turn after each straight, positioned and turned by the road's direction.
TEST(Zigzag, RoadSectionsZigzagForwardAndRight) {
    Zigzag z;
    ZIRGameController& g = z.game();
    // Two and two fixes each straight at exactly two pieces. The scene has already laid road, so
    // the two fields below are reset as well, making the next stretch a turn that starts out
    // forward.
    g.roadSectionLength = {2, 2};
    g.previousWasATurn = false;
    g.roadDirection = 0;
    struct Expect {
        eng::Vec3 step;
        float yaw;
        float directionAfter;
        bool turn;
    };
    // One row for each piece, not each stretch: a turn, two straight pieces, a turn and two more
    // straight pieces make six rows for four stretches.
    const Expect expected[] = {
        {{0, 0, 2}, 0, 90, true},                              // forward into a turn, then the road goes right
        {{2, 0, 0}, 90, 90, false},                            // two straight pieces to the right, turned a quarter
        {{2, 0, 0}, 90, 90, false}, {{2, 0, 0}, 180, 0, true}, // the turn back to forward is turned half round
        {{0, 0, 2}, 0, 0, false},   {{0, 0, 2}, 0, 0, false},
    };
    // One straight stretch places both its pieces; follow them one by one through the list.
    std::vector<std::pair<eng::Vec3, float>> placed;
    eng::Vec3 before = positionOf(g.nextRoadSection);
    for (int stretch = 0; stretch < 4; ++stretch) {
        // Even stretches are turns of one piece, odd ones are straights of two.
        const std::size_t count = stretch % 2 ? 2 : 1;
        const eng::Vec3 start = positionOf(g.nextRoadSection);
        g.createSection(1);
        EXPECT_EQ(g.previousWasATurn, stretch % 2 == 0) << "stretch " << stretch;
        const eng::Vec3 end = positionOf(g.nextRoadSection);
        // Only the last piece of a stretch can be read back, so the ones before it are worked out
        // by even spacing. With a count of 2, the first lies halfway from start to end and the
        // second at the end; both take the last piece's yaw.
        for (std::size_t k = 0; k < count; ++k)
            placed.emplace_back(start + (end - start) * (static_cast<float>(k + 1) / static_cast<float>(count)),
                                yawOf(g.nextRoadSection));
        // The direction is compared with the row of the stretch's last piece: after the second
        // stretch three pieces are placed, so row 2 is used.
        EXPECT_FLOAT_EQ(g.roadDirection, expected[placed.size() - 1].directionAfter) << "stretch " << stretch;
    }
    ASSERT_EQ(placed.size(), std::size(expected));
    // Each step is measured from the piece before, and the first from the road that was there
    // already, so one misplaced piece shows up at its own index.
    for (std::size_t i = 0; i < placed.size(); ++i) {
        const eng::Vec3 step = placed[i].first - before;
        EXPECT_NEAR(step.x, expected[i].step.x, 1e-4) << "piece " << i;
        EXPECT_NEAR(step.z, expected[i].step.z, 1e-4) << "piece " << i;
        EXPECT_NEAR(placed[i].second, expected[i].yaw, 0.01) << "piece " << i;
        before = placed[i].first;
    }
    // A stretch of no pieces still counts as the straight between two turns.
    g.roadSectionLength = {0, 0};
    const eng::Vec3 at = positionOf(g.nextRoadSection);
    g.createSection(2); // a turn, then an empty straight
    EXPECT_FALSE(g.previousWasATurn);
    EXPECT_NEAR(glm::distance(positionOf(g.nextRoadSection), at), 2, 1e-4);
    g.createSection(1); // so the next turn follows at once, one piece on
    EXPECT_TRUE(g.previousWasATurn);
    // The first turn lies 2 forward and the second 2 to the right of it, so the straight-line
    // distance is the square root of 4 + 4, about 2.83.
    EXPECT_NEAR(glm::distance(positionOf(g.nextRoadSection), at), 2 * std::sqrt(2.0f), 1e-4);
}

TEST(Zigzag, ANewStretchIsLaidWhenTheCarNearsTheEnd) {
    Zigzag z;
    ZIRGameController& g = z.game();
    const eng::Vec3 end = positionOf(g.nextRoadSection);
    // Nine units short of the last piece is close enough to lay more road. The game is still
    // paused here, so laying goes by the car's position and not by the run having started.
    z.car().transform().setPosition(end - eng::Vec3{0, 0, 9});
    z.w.step();
    EXPECT_NE(positionOf(g.nextRoadSection), end);
}

TEST(Zigzag, EveryScoreIsACoinAndEvery500PointsSpeedUp) {
    Zigzag z;
    ZIRGameController& g = z.game();
    g.Unpause();
    EXPECT_FLOAT_EQ(z.w->time().timeScale(), 1);
    // The running score is 490, 500, 999 and 1000, which tests both sides of each boundary: the
    // scale rises by 0.1 on reaching 500 and again on reaching 1000.
    const std::pair<int, float> steps[] = {{490, 1.0f}, {10, 1.1f}, {499, 1.1f}, {1, 1.2f}};
    int coins = g.coin;
    for (auto [points, scale] : steps) {
        g.ChangeScore(points);
        // One coin for each call, whatever the points: 499 points and 1 point pay the same.
        EXPECT_EQ(g.coin, ++coins);
        EXPECT_NEAR(z.w->time().timeScale(), scale, 1e-5) << "at " << g.score;
    }
    // The high score is stored while the run is still going, without waiting for game over.
    EXPECT_EQ(z.w->prefs().getInt("GameZigzag_HighScore", 0), 1000);
}

TEST(Zigzag, TheCarSwingsToItsHeadingAndSnapsTheLastDegrees) {
    Zigzag z;
    ZIRGameController& g = z.game();
    g.Unpause();
    g.TurnPlayer();
    EXPECT_EQ(z.car().getComponent<ZIRPlayer>()->turnDirection, 90);
    // The same car on open ground, away from the road's edges.
    eng::Object& car = z.w->createObject("TestCar");
    ZIRPlayer& p = car.addComponent<ZIRPlayer>();
    p.speed = 3;
    p.turnSpeed = 14;
    z.w.step();
    p.SetTurn(90);
    // A single frame is stepped so that the heading is caught partway between 0 and 90.
    z.w.step();
    const float firstYaw = car.transform().localEulerAngles().y;
    EXPECT_GT(firstYaw, 5);
    EXPECT_LT(firstYaw, 85) << "a swing, not a jump";
    EXPECT_GT(std::fabs(car.transform().localEulerAngles().z), 1) << "it leans into the turn";
    z.w.step(30);
    EXPECT_FLOAT_EQ(car.transform().localEulerAngles().y, 90) << "snapped once within 5 degrees";
    const eng::Vec3 a = car.transform().position();
    z.w.step(10);
    const eng::Vec3 b = car.transform().position();
    // Ten frames of a sixtieth of a second at speed 3 make 0.5 units, all along x once the heading
    // is 90. This relies on the time scale of 1 that Unpause set.
    EXPECT_NEAR(b.x - a.x, 3 * 10 / 60.0f, 1e-3) << "driving right at its speed";
    EXPECT_NEAR(b.z, a.z, 1e-3);
}

// The wheels roll at 500 degrees a second about their axles while the car drives, and stand
// still while the game waits and once the car is wrecked.
TEST(Zigzag, TheWheelsRollOnlyWhileTheCarDrives) {
    Zigzag z;
    ZIRGameController& g = z.game();
    const auto& wheels = z.car().getComponent<ZIRPlayer>()->wheels;
    ASSERT_EQ(wheels.size(), 4u);
    eng::Object& wheel = *wheels[0].get();
    EXPECT_EQ(wheel.parent(), &z.car());
    // Measures the turn in the wheel's own frame, from the rotation before to the one after. The
    // angle has no sign, so it is taken from the axis's x part. Keep the measured turn below 180
    // degrees, or the result becomes ambiguous; six frames make 50.
    auto angleAfter = [&](int frames) {
        const eng::Quat before = wheel.transform().localRotation;
        z.w.step(frames);
        const eng::Quat r = glm::inverse(before) * wheel.transform().localRotation;
        return glm::degrees(glm::angle(r)) * (glm::axis(r).x < 0 ? -1.0f : 1.0f);
    };
    EXPECT_NEAR(angleAfter(10), 0, 1e-3) << "waiting on the start panel";
    g.Unpause();
    z.w.step();
    EXPECT_NEAR(angleAfter(6), 500 * 6 / 60.0f, 0.5f) << "rolling about the axle (local x)";
    g.Pause();
    z.w.step();
    EXPECT_NEAR(angleAfter(10), 0, 1e-3) << "paused";
    g.Unpause();
    z.w.step();
    z.car().getComponent<ZIRPlayer>()->Die(0);
    EXPECT_NEAR(angleAfter(10), 0, 1e-3) << "wrecked";
}

// A pickup calls ChangeScore on the controller by name and goes after its touches; an edge
// calls Die on the car; anything not tagged as the car passes through.
TEST(Zigzag, TouchablesCallByNameAndCountDown) {
    Zigzag z;
    ZIRGameController& g = z.game();
    g.Unpause();
    eng::Collider& car = *z.car().getComponent<eng::Collider>();
    eng::Object& pickup = z.w->createObject("TestPickup");
    auto& block = pickup.addComponent<ZIRBlock>();
    // Each touch adds exactly 10, so the 99 of the second entry never reaches the score.
    block.touchFunctions = {{"ChangeScore", "GameController", 10}, {"", "GameController", 99}};
    block.removeAfterTouches = 2;
    block.onCreate(); // removable, as a pickup made with touches to go is
    eng::Object& stranger = z.w->createObject("Stranger");
    auto& other = stranger.addComponent<eng::BoxCollider>();
    block.onTriggerEnter(other);
    EXPECT_EQ(g.score, 0) << "only the car touches";
    const int coins = g.coin;
    block.onTriggerEnter(car);
    EXPECT_EQ(g.score, 10);
    EXPECT_EQ(g.coin, coins + 1);
    EXPECT_TRUE(pickup.activeSelf());
    block.onTriggerEnter(car);
    // The second touch uses up the count, and the step lets the removal take effect before the
    // pickup is looked up by name.
    z.w.step();
    EXPECT_EQ(z.w->find("TestPickup"), nullptr) << "gone after its second touch";
    EXPECT_EQ(g.score, 20);

    eng::Object& edge = z.w->createObject("Edge");
    auto& wall = edge.addComponent<ZIRBlock>();
    wall.touchFunctions = {{"Die", "Player", 0}};
    wall.onTriggerEnter(car);
    // The car is switched off at once, while the game over follows only after the delay stepped
    // through below.
    EXPECT_FALSE(z.car().activeSelf());
    z.w.advance(2.1);
    EXPECT_TRUE(g.isGameOver);
}

// By the shared counter: first game over with an interstitial, third with the video offer.
TEST(Zigzag, GameOverAdvertRotation) {
    struct Case {
        int counter;
        bool interstitialReady, videoReady;
        bool interstitialShown, offer, resultAtOnce;
        int counterAfter;
    };
    // The counter moves on when its turn is used and stays put when the advert due is not ready: 0
    // without an interstitial stays 0, and 2 without a video stays 2, so that advert comes up
    // again next time. At 1 and 3 no advert is due, even with both ready, and the result shows at
    // once.
    const Case cases[] = {
        {0, true, false, true, false, false, 1},  {0, false, false, false, false, true, 0},
        {1, true, true, false, false, true, 2},   {2, false, true, false, true, false, 3},
        {2, false, false, false, false, true, 2}, {3, true, true, false, false, true, 4},
    };
    for (const Case& c : cases) {
        Zigzag z;
        LittleGameData::Game_Car_Ads_Num = c.counter;
        if (c.interstitialReady) z.sdk->fillInterstitial();
        z.sdk->setReady("rewardedVideo", c.videoReady);
        z.w.step();
        ZIRGameController& g = z.game();
        g.Unpause();
        z.car().getComponent<ZIRPlayer>()->Die(0);
        z.w.advance(2.1);
        const std::string what = "counter " + std::to_string(c.counter);
        EXPECT_TRUE(g.isGameOver) << what;
        EXPECT_EQ(z.sdk->interstitialShows(), c.interstitialShown ? 1 : 0) << what;
        EXPECT_EQ(z.showing(g.adsCanvase), c.offer) << what;
        EXPECT_EQ(z.showing(g.gameresultCanvas), c.resultAtOnce) << what;
        EXPECT_EQ(z.showing(g.gameCanvas), c.interstitialShown) << what << ": under the advert until it closes";
        EXPECT_EQ(LittleGameData::Game_Car_Ads_Num, c.counterAfter) << what;
        if (c.interstitialShown) {
            z.sdk->closeInterstitialFromThread();
            // The result panel waits for the advert's close to reach the game, which these frames
            // allow for.
            z.w.step(2);
            EXPECT_TRUE(z.showing(g.gameresultCanvas)) << "the result follows the advert";
            EXPECT_FALSE(z.showing(g.gameCanvas));
        }
    }
}

TEST(Zigzag, OnlyAFinishedVideoRevivesTheCar) {
    for (auto result : {eng::AdShowResult::Skipped, eng::AdShowResult::Failed, eng::AdShowResult::Finished}) {
        Zigzag z;
        // A counter of 2 with a video ready is the case that brings up the offer.
        LittleGameData::Game_Car_Ads_Num = 2;
        z.sdk->setReady("rewardedVideo", true);
        ZIRGameController& g = z.game();
        g.Unpause();
        z.car().getComponent<ZIRPlayer>()->Die(0);
        z.w.advance(2.1);
        ASSERT_TRUE(z.showing(g.adsCanvase));
        g.ShowRewardedAd();
        z.sdk->finish("rewardedVideo", result);
        z.w.step();
        const bool revived = result == eng::AdShowResult::Finished;
        EXPECT_EQ(z.car().activeSelf(), revived);
        // The game is paused whatever the outcome, so a revived car also waits for Unpause before
        // it drives on.
        EXPECT_EQ(g.isPaused, true);
        if (revived) {
            EXPECT_FALSE(g.isGameOver);
            EXPECT_EQ(z.w->findWithTag("PLayerCrash"), nullptr) << "the wreck is cleared";
        } else {
            // Without a finished video the car stays wrecked, and closing the offer leads to the
            // result.
            g.VedioAdsClose();
            EXPECT_TRUE(z.showing(g.gameresultCanvas));
        }
    }
}

// A car that drives off the road and is revived by the video goes on from the road.
TEST(Zigzag, ARevivedCarGoesOnFromTheRoad) {
    for (int turnsFirst : {0, 1}) {
        Zigzag z;
        LittleGameData::Game_Car_Ads_Num = 2;
        z.sdk->setReady("rewardedVideo", true);
        ZIRGameController& g = z.game();
        g.Unpause();
        if (turnsFirst) g.TurnPlayer(); // off the side of the run-up, heading right
        // Runs until the car is switched off by its crash. The limit of 1200 frames, 20 seconds,
        // keeps the test from hanging if it never leaves the road.
        for (int frame = 0; frame < 1200 && z.car().activeSelf(); ++frame) z.w.step();
        ASSERT_FALSE(z.car().activeSelf()) << "it left the road";
        z.w.advance(2.1);
        g.ShowRewardedAd();
        z.sdk->finish("rewardedVideo", eng::AdShowResult::Finished);
        z.w.step();
        ASSERT_TRUE(z.car().activeSelf());
        g.Unpause();
        // Twelve frames of driving would wreck the car again if it had been put back beyond the
        // edge or with a heading that leads off the road.
        z.w.step(12);
        EXPECT_TRUE(z.car().activeSelf()) << (turnsFirst ? "crashed heading right" : "crashed heading forward");
        EXPECT_FALSE(g.isGameOver);
    }
}

// Every way out pays the run's coins exactly once.
TEST(Zigzag, CoinsArePaidOnceOnEveryWayOut) {
    enum class Way { LeaveButton, BackKeyOnResult, Restart, ConfirmedExitThenLeave };
    for (Way way : {Way::LeaveButton, Way::BackKeyOnResult, Way::Restart, Way::ConfirmedExitThenLeave}) {
        Zigzag z;
        // At 1 no advert is due, so a crash leads straight to the result panel.
        LittleGameData::Game_Car_Ads_Num = 1;
        const int before = z.balance();
        ZIRGameController& g = z.game();
        g.Unpause();
        g.ChangeScore(10);
        g.ChangeScore(10); // three coins with the start's
        if (way == Way::ConfirmedExitThenLeave) {
            g.ButtonIsExitGame();
            EXPECT_TRUE(z.showing(g.gameisexitCanvas));
            EXPECT_TRUE(g.isPaused);
            // Confirming the exit ends the run at the result panel without a crash, so all four
            // ways meet at the check below.
            g.ButtonYes();
        } else {
            z.car().getComponent<ZIRPlayer>()->Die(0);
            z.w.advance(2.1);
        }
        ASSERT_TRUE(z.showing(g.gameresultCanvas));
        switch (way) {
        case Way::LeaveButton:
        case Way::ConfirmedExitThenLeave:
            // Each way makes two calls that could pay, which is what shows that the second one
            // adds nothing.
            g.BackTOSelectGameScene();
            g.ExitLittleGame();
            break;
        case Way::BackKeyOnResult:
            g.ButtonIsExitGame();
            g.ButtonIsExitGame();
            break;
        case Way::Restart:
            // The restart comes first and wins: the later request to leave neither pays again nor
            // changes the scene, so the zigzag scene is active at the end.
            g.GameMainRestart();
            g.BackTOSelectGameScene();
            break;
        }
        z.w.step(2);
        EXPECT_EQ(z.balance(), before + 3) << static_cast<int>(way);
        EXPECT_EQ(z.w->activeSceneName(), way == Way::Restart ? "GameZigzag" : "LittleGameSelector");
        EXPECT_EQ(z.w.log().count(eng::LogLevel::Error), 0);
    }
}

} // namespace
} // namespace game
