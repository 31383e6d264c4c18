#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/physics/CharacterController.hpp"
#include "game/runner/RunnerAutoPilot.hpp"
#include "game/runner/RunnerTemplates.hpp"
#include "tests/game/runner/RunnerWorld.hpp"

namespace game {
namespace {

using test::RunnerWorld;

// The player buys the second world and picks it in the world select, then runs.
void runTheNarrowRoad(RunnerWorld& r) {
    r.prefs().setInt("isWorld1Purchased", 1);
    MainMenuScreens::Static->SelectWorld("World2");
    r.w.step();
    r.startRun();
    r.w.step(2);
}

TEST(RunnerNarrowRoad, TheFixedPiecesComeInOrderAndNothingIsGenerated) {
    RunnerWorld r(false);
    r.prefs().setInt("isWorld1Purchased", 1);
    MainMenuScreens::Static->SelectWorld("World2");
    r.w.step();
    EXPECT_EQ(r.w->find("Pf_RoadTown_A"), nullptr) << "the town's start road is taken up";
    for (const char* name : {"Pf_Narrow_Start", "Pf_Narrow_Hurdles", "Pf_Narrow_Walls"})
        EXPECT_NE(r.w->find(name), nullptr) << name;
    r.startRun();
    r.w.step(2);
    EXPECT_EQ(r.dog().LanesPositions, (std::array<float, 3>{-2, 0, 2}));
    EXPECT_FALSE(r.game().isInvoking("GenerateObstacles"));
    EXPECT_FALSE(r.game().isInvoking("GeneratePowerUps"));

    GameController& g = r.game();
    for (const char* name :
         {"Pf_Narrow_Bus", "Pf_Narrow_Rockets", "Pf_Narrow_Hurdles", "Pf_Narrow_Walls", "Pf_Narrow_Bus"}) {
        g.lastObjPosition = PlayerController::thisPosition;
        const int n = g.newWay_Index;
        g.CreateNewWay();
        ASSERT_EQ(g.newWay_Index, n + 1);
        EXPECT_EQ(g.CreatedObj->name(), name);
        EXPECT_FLOAT_EQ(g.lastObjPosition.z, 60.0f * static_cast<float>(n));
    }
    // Everything in the way stands in one of the three narrow lanes, under a "Pf_" name.
    for (eng::Object* lot : r.w->findAllWithTag("Destroy"))
        for (eng::Object* o : lot->children()) {
            const float x = o->transform().localPosition.x;
            EXPECT_TRUE(x == -2 || x == 0 || x == 2) << o->name() << " at " << x;
            EXPECT_EQ(o->name().rfind("Pf_", 0), 0u) << o->name();
        }
    r.w.advance(5);
    EXPECT_EQ(r.generator().ObjCount, 0) << "no obstacle groups on the narrow road";
}

// A crash takes away the obstacle it hit (the nearest "Pf_" object), never the road piece it is
// part of; a continue clears the obstacles ahead and keeps the road.
TEST(RunnerNarrowRoad, ACrashTakesTheObstacleAndLeavesTheRoad) {
    RunnerWorld r(false);
    runTheNarrowRoad(r);
    r.quietCourse();
    GameController& g = r.game();
    g.lastObjPosition = PlayerController::thisPosition;
    g.CreateNewWay();
    eng::Ref<eng::Object> piece = g.CreatedObj;
    eng::Ref<eng::Object> bus = piece->findChild("Obstacles/Pf_BlockerBus");
    ASSERT_TRUE(bus);
    eng::Collider* body = bus->findChild("Body")->getComponent<eng::Collider>();
    r.dog().onControllerHit({nullptr, body, {}, {}, {}, 0});
    EXPECT_EQ(r.dog().CurrentState, PlayerStates::PlayerDead);
    EXPECT_EQ(r.dog().lastHitObj.get(), bus.get());
    r.w.advance(1.6);
    EXPECT_FALSE(bus);
    EXPECT_TRUE(piece);

    r.dog().RespwanPlayer();
    r.w.step();
    EXPECT_TRUE(r.w->findAllWithTag("Destroy").empty());
    EXPECT_TRUE(piece) << "the road stays under the dog";
    r.w.advance(1.1);
    EXPECT_EQ(r.dog().CurrentState, PlayerStates::PlayerAlive);

    // Something hit with no "Pf_" object within four levels of it is left where it is.
    eng::Collider& loose = r.thing("Obstacle", r.dog().transform().position() + eng::Vec3(0, 0, 30));
    r.dog().onControllerHit({nullptr, &loose, {}, {}, {}, 0});
    EXPECT_FALSE(r.dog().lastHitObj);
    r.w.advance(1.6);
    EXPECT_TRUE(loose.object().alive());
}

TEST(RunnerNarrowRoad, APieceLaidDuringAFlightComesBare) {
    RunnerWorld r(false);
    runTheNarrowRoad(r);
    r.quietCourse();
    r.dog().onTriggerEnter(r.thing("FlyMode", r.dog().transform().position() + eng::Vec3(0, 0, 50), true));
    GameController& g = r.game();
    ASSERT_TRUE(g.stopObsticalIns);
    g.lastObjPosition = PlayerController::thisPosition;
    g.CreateNewWay();
    eng::Ref<eng::Object> piece = g.CreatedObj;
    r.w.step();
    ASSERT_TRUE(piece);
    EXPECT_EQ(piece->findChild("Obstacles"), nullptr);
}

// On a first run the swipes are taught on a clear road: the obstacles of the pieces laid so far
// are taken up, the pieces stay.
TEST(RunnerNarrowRoad, TheTutorialRunsOnAClearRoad) {
    RunnerWorld r(false);
    r.prefs().setInt("tutorials", 0);
    runTheNarrowRoad(r);
    EXPECT_EQ(MainMenuScreens::currentScreen, MenuScreens::Tutorials);
    EXPECT_TRUE(r.w->findAllWithTag("Destroy").empty());
    EXPECT_NE(r.w->find("Pf_Narrow_Hurdles"), nullptr);
}

// The narrow road plays as a course: 40 seconds of the autopilot (every crash continued) runs
// past the obstacles of every piece, and nothing logs an error.
TEST(RunnerNarrowRoad, FortySecondsOfRunning) {
#if PETGAME_ASAN
    // A simulated minute takes over two real ones under the address sanitizer; the pieces and
    // crashes it would check there are covered by the tests above.
    GTEST_SKIP() << "the long run is part of the release suite";
#endif
    RunnerWorld r(false, 5);
    runTheNarrowRoad(r);
    auto& pilot = r.w->createObject("AutoPilot").addComponent<RunnerAutoPilot>();
    pilot.dog = &r.dog();
    int deaths = 0;
    const double end = r.w->time().realtime() + 40;
    while (r.w->time().realtime() < end) {
        r.w.step();
        if (r.dog().CurrentState == PlayerStates::Idle && !r.dog().isInvoking("RespawnRun")) {
            ++deaths;
            r.dog().RespwanPlayer();
        }
    }
    RecordProperty("deaths", deaths);
    EXPECT_GT(r.dog().transform().position().z, 300.0f) << "past the start and the four pieces after it";
    EXPECT_EQ(r.w.log().count(eng::LogLevel::Error), 0);
}

TEST(RunnerRocket, FliesAtTheDogOnlyWhileInView) {
    RunnerWorld r;
    r.quietCourse();
    const eng::Object& rocket = *RunnerTemplates::of(r.w.world()).laneObjects[RunnerTemplates::Rocket];
    const float z = r.dog().transform().position().z;
    eng::Object& ahead = r.w->instantiate(rocket, {0, 0, z + 40}, eng::Quat(1, 0, 0, 0));
    eng::Object& behind = r.w->instantiate(rocket, {0, 0, z - 30}, eng::Quat(1, 0, 0, 0));
    r.w.advance(1.0);
    EXPECT_NEAR(ahead.transform().position().z, z + 35, 0.1f);
    EXPECT_FLOAT_EQ(behind.transform().position().z, z - 30);
    EXPECT_EQ(ahead.tag(), "Attacker");
}

} // namespace
} // namespace game
