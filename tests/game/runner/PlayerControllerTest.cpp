#include "game/runner/PlayerController.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/physics/CharacterController.hpp"
#include "game/content/RunnerDogPose.hpp"
#include "tests/game/runner/RunnerWorld.hpp"

namespace game {
namespace {

using test::RunnerWorld;

bool played(RunnerWorld& r, const std::string& name) {
    const auto& p = r.sounds().played();
    return std::find(p.begin(), p.end(), name) != p.end();
}

// Nothing happens at the edge lanes; a move inwards counts the mission and plays the swipe.
TEST(RunnerLanes, EdgesRefuseAndInwardMovesCount) {
    struct Case {
        int from;
        bool right;
        int to;
        const char* mission;
        int missionAfter;
    };
    const Case cases[] = {{0, false, 0, "MissionswipeLeftCount", 0},
                          {0, true, 1, "MissionswipeRightCount", -1},
                          {2, true, 2, "MissionswipeRightCount", 0},
                          {2, false, 1, "MissionswipeLeftCount", -1},
                          {1, false, 0, "MissionswipeLeftCount", -1}};
    for (const Case& c : cases) {
        RunnerWorld r;
        r.quietCourse();
        r.dog().currentLane = c.from;
        r.sounds().clearPlayed();
        if (c.right) {
            r.dog().RightSideMoving();
        } else {
            r.dog().LeftSideMoving();
        }
        EXPECT_EQ(r.dog().currentLane, c.to) << c.from << (c.right ? " right" : " left");
        EXPECT_EQ(r.prefs().getInt(c.mission, 0), c.missionAfter) << c.from;
        EXPECT_EQ(played(r, "swipe"), c.to != c.from) << c.from;
        // The dog actually slides over to the new lane's x.
        r.w.advance(0.5);
        EXPECT_NEAR(r.dog().transform().position().x, r.dog().LanesPositions[static_cast<std::size_t>(c.to)], 0.05f);
    }
}

TEST(RunnerLanes, AnObstacleBesideTheDogBlocksTheMove) {
    RunnerWorld r;
    r.quietCourse();
    const eng::Vec3 at = r.dog().transform().position();
    auto& wall = r.thing("Obstacle", at + eng::Vec3(2.2f, 0, 0));
    static_cast<eng::BoxCollider&>(wall).size = {1, 3, 3};
    r.dog().RightSideMoving();
    EXPECT_EQ(r.dog().currentLane, 1);
    EXPECT_EQ(r.prefs().getInt("MissionswipeRightCount", 0), 0);
    r.dog().LeftSideMoving(); // the other side is free
    EXPECT_EQ(r.dog().currentLane, 0);
}

// Measures one jump on the empty road: its peak over the running height and its length.
struct Arc {
    float height = 0;
    float length = 0;
};
Arc jump(RunnerWorld& r) {
    PlayerController& dog = r.dog();
    const eng::Vec3 start = dog.transform().position();
    r.input().isJump = true;
    Arc arc;
    bool left = false;
    for (int i = 0; i < 600; ++i) {
        r.w.step();
        const eng::Vec3 p = dog.transform().position();
        arc.height = std::max(arc.height, p.y - start.y);
        if (p.y > start.y + 0.05f) left = true;
        if (left && p.y <= start.y + 1e-3f) {
            arc.length = p.z - start.z;
            break;
        }
    }
    return arc;
}

TEST(RunnerJump, HeightAndLengthWithAndWithoutTheShoe) {
    // Upward speed 8 (11 with the shoe) under gravity 20, at 9.8 units a second forward.
    struct Case {
        bool shoe;
        float height, length;
        int missionAfter;
    };
    for (const Case c : {Case{false, 1.6f, 7.84f, -1}, Case{true, 3.03f, 10.78f, 0}}) {
        RunnerWorld r;
        r.quietCourse();
        r.w.advance(0.5); // running and on the ground
        PlayerController::powerJump = c.shoe;
        const Arc arc = jump(r);
        PlayerController::powerJump = false;
        EXPECT_NEAR(arc.height, c.height, 0.12f) << (c.shoe ? "shoe" : "plain");
        EXPECT_NEAR(arc.length, c.length, 0.6f) << (c.shoe ? "shoe" : "plain");
        EXPECT_EQ(r.prefs().getInt("MissionJumpCount", 0), c.missionAfter);
    }
}

// Three smashes end the run only while none of their resets has come round.
TEST(RunnerSmash, ThreeWithinFiveSecondsEndTheRun) {
    struct Case {
        std::vector<double> at; // seconds after the first smash
        bool dead;
    };
    const Case cases[] = {{{0, 1, 2}, true}, {{0, 4.5, 4.9}, true}, {{0, 1, 5.5}, false}, {{0, 6, 7}, false}};
    for (const Case& c : cases) {
        RunnerWorld r;
        r.quietCourse();
        const float energyBefore = r.energy();
        double t = 0;
        for (double when : c.at) {
            r.w.advance(when - t);
            t = when;
            eng::Collider& barrel = r.thing("Barrel", r.dog().transform().position() + eng::Vec3(0, 0, 40), true);
            r.dog().onTriggerEnter(barrel);
        }
        const bool dead =
            r.dog().CurrentState == PlayerStates::PlayerDead || r.dog().CurrentState == PlayerStates::Idle;
        EXPECT_EQ(dead, c.dead) << c.at.back();
        EXPECT_EQ(PlayerController::isPlayerDead, c.dead);
        EXPECT_EQ(r.prefs().getInt("MissionDestroyBarrelCount", 0), -static_cast<int>(c.at.size()));
        EXPECT_EQ(r.energy() < energyBefore - 50, c.dead) << "a death costs 100";
    }
}

// Deadly tags kill once; a dead or idle dog ignores them, a car only kills a running or flying
// dog, and the pad's somersault shrugs a crash off.
TEST(RunnerCrash, DeadlyContactsByStateAndTag) {
    struct Case {
        PlayerStates state;
        const char* tag;
        bool dies;
    };
    const Case cases[] = {
        {PlayerStates::PlayerAlive, "Obstacle", true},
        {PlayerStates::PlayerAlive, "Car", true},
        {PlayerStates::fly, "Car", true},
        {PlayerStates::powerJump, "Car", true},
        {PlayerStates::powerJump, "Animals", true},
        {PlayerStates::PlayerDead, "Obstacle", false},
        {PlayerStates::PlayerDead, "Car", false},
        {PlayerStates::Idle, "Obstacle", false},
        {PlayerStates::Idle, "Car", false},
        {PlayerStates::PlayerAlive, "NoRoad", true},
        {PlayerStates::PlayerAlive, "Attacker", true},
        {PlayerStates::PlayerAlive, "Undefined", false},
        {PlayerStates::PlayerAlive, "Coin", false},
    };
    for (const Case& c : cases) {
        RunnerWorld r;
        r.quietCourse();
        r.dog().CurrentState = c.state;
        const float before = r.energy();
        eng::Collider& hit = r.thing(c.tag, r.dog().transform().position() + eng::Vec3(0, 0, 30));
        r.dog().onControllerHit({nullptr, &hit, {}, {}, {}, 0});
        const PlayerStates expected = c.dies ? PlayerStates::PlayerDead : c.state;
        EXPECT_EQ(r.dog().CurrentState, expected) << c.tag << int(c.state);
        EXPECT_NEAR(before - r.energy(), c.dies ? 100.0f : 0.0f, 0.01f) << c.tag << int(c.state);
        // A second contact after the first never charges or ends the run again.
        r.dog().onControllerHit({nullptr, &hit, {}, {}, {}, 0});
        EXPECT_NEAR(before - r.energy(), c.dies ? 100.0f : 0.0f, 0.01f) << c.tag << int(c.state);
    }
}

TEST(RunnerCrash, TheDoubleJumpSomersaultIgnoresAnObstacle) {
    RunnerWorld r;
    r.quietCourse();
    r.dog().getComponent<eng::Animator>()->play("Base Layer.Double_Jump");
    r.sounds().clearPlayed();
    eng::Collider& hit = r.thing("Obstacle", r.dog().transform().position() + eng::Vec3(0, 0, 30));
    r.dog().onControllerHit({nullptr, &hit, {}, {}, {}, 0});
    EXPECT_EQ(r.dog().CurrentState, PlayerStates::PlayerAlive);
    EXPECT_TRUE(played(r, "hit"));
    EXPECT_TRUE(played(r, "dog1"));
}

// Running into a gap: the dog drops out of sight and the end screen follows the fall.
TEST(RunnerCrash, AGapDropsTheDogThenEndsTheRun) {
    RunnerWorld r;
    r.quietCourse();
    eng::Collider& gap = r.thing("NoRoad", r.dog().transform().position() + eng::Vec3(0, 0, 30));
    r.dog().onControllerHit({nullptr, &gap, {}, {}, {}, 0});
    r.w.step(2);
    EXPECT_EQ(r.dog().animState(), "Base Layer.Drop");
    EXPECT_FALSE(r.panel().GameEndMenuParent->activeSelf());
    r.w.advance(2.0);
    EXPECT_TRUE(r.panel().GameEndMenuParent->activeSelf()) << "a fall goes straight to the end screen";
    EXPECT_NEAR(r.dog().getComponent<RunnerDogPose>()->offset.y, -20.0f, 1e-3f);
    EXPECT_TRUE(gap.object().alive()) << "a gap is not taken away";
    r.dog().RespwanPlayer();
    EXPECT_FLOAT_EQ(r.dog().getComponent<RunnerDogPose>()->offset.y, 0.0f);
}

// A crash in the course itself: the dog runs into a wall across its lane, the run ends and the
// end screen comes up; after the respawn the dog runs again at speed 7 with time scale 1.
TEST(RunnerCrash, RunningIntoAWallEndsTheRunAndRespawnRunsAgain) {
    RunnerWorld r;
    r.quietCourse();
    r.w.advance(1.0);
    const eng::Vec3 at = r.dog().transform().position();
    auto& wall = static_cast<eng::BoxCollider&>(r.thing("Obstacle", {at.x, 0, at.z + 6}));
    wall.size = {8, 2, 0.5f};
    wall.center = {0, 1, 0};
    r.w.advance(1.0);
    EXPECT_NE(r.dog().CurrentState, PlayerStates::PlayerAlive);
    EXPECT_FALSE(r.game().isInvoking("GenerateObstacles"));
    r.w.advance(2.0);
    EXPECT_TRUE(r.panel().isGameEnd);
    EXPECT_EQ(r.dog().CurrentState, PlayerStates::Idle);

    r.dog().speed = 14;
    r.w->time().setTimeScale(1.3f);
    r.dog().RespwanPlayer();
    EXPECT_FLOAT_EQ(r.w->time().timeScale(), 1.0f);
    r.w.advance(1.1);
    EXPECT_EQ(r.dog().CurrentState, PlayerStates::PlayerAlive);
    EXPECT_FLOAT_EQ(r.dog().speed, 7.0f);
    EXPECT_TRUE(r.game().isInvoking("GenerateObstacles"));
}

TEST(RunnerTimeScale, RisesByAThousandthASecondUpTo1Point4) {
    RunnerWorld r;
    r.quietCourse();
    r.w->time().setTimeScale(1.0f);
    // 10 s of game time: +0.01.
    const double start = r.w->time().time();
    while (r.w->time().time() - start < 10) r.w.step();
    EXPECT_NEAR(r.w->time().timeScale(), 1.01f, 0.002f);
    r.w->time().setTimeScale(1.399f);
    r.w.advance(5);
    EXPECT_FLOAT_EQ(r.w->time().timeScale(), 1.4f);
}

TEST(RunnerEnergy, TwoSecondsOfGameTimeCostOneAtAnyTimeScale) {
    for (float scale : {1.0f, 1.4f}) {
        RunnerWorld r;
        r.quietCourse();
        r.dog().CurrentState = PlayerStates::Idle; // standing, so the time scale holds
        r.w->time().setTimeScale(scale);
        const float before = r.energy();
        const double start = r.w->time().time();
        while (r.w->time().time() - start < 20.0 - 1e-6) r.w.step();
        EXPECT_NEAR(before - r.energy(), 10.0f, 1.01f) << scale;
        r.game().ONGameEnd(); // a death: 100 more, down to the floor of 0
        EXPECT_NEAR(r.energy(), std::max(0.0f, before - 110), 1.01f) << scale;
    }
}

TEST(RunnerEnergy, AStoppedRunControllerChargesNothing) {
    RunnerWorld r;
    r.dog().CurrentState = PlayerStates::Idle;
    r.game().ON_GAME_END();
    const float before = r.energy();
    r.w.advance(10);
    EXPECT_FLOAT_EQ(r.energy(), before);
    EXPECT_FALSE(r.game().isInvoking());
}

// Restarting the course timers never stacks a second set.
TEST(RunnerRunStart, RestartingKeepsOneSetOfTimers) {
    RunnerWorld r;
    r.game().ON_GAME_Start();
    r.game().ON_GAME_Start();
    const int before = r.generator().ObjCount;
    r.w.advance(2.5); // first group at 2 s, then one a second
    EXPECT_EQ(r.generator().ObjCount - before, 1);
}

TEST(RunnerPickups, CoinsAndPowerUpsByTag) {
    RunnerWorld r;
    r.quietCourse();
    PlayerController& dog = r.dog();
    const eng::Vec3 far = dog.transform().position() + eng::Vec3(0, 0, 50);
    dog.onTriggerEnter(r.thing("Coin", far, true));
    dog.onTriggerEnter(r.thing("Coin", far, true));
    EXPECT_EQ(dog.Coin, 3) << "the count starts at 1";
    EXPECT_EQ(r.panel().inGameCoinCount, 2);
    EXPECT_EQ(r.prefs().getInt("MissionCoinsCount", 0), -2);
    dog.onTriggerEnter(r.thing("JumpMode", far, true));
    EXPECT_TRUE(PlayerController::powerJump);
    dog.onTriggerEnter(r.thing("Multiplier", far, true));
    EXPECT_EQ(r.panel().multiplierValue, 2);
    dog.onTriggerEnter(r.thing("FlyMode", far, true));
    EXPECT_EQ(dog.CurrentState, PlayerStates::fly);
    EXPECT_EQ(r.game().upCoins.size(), 11u);
    r.w.advance(3);
    EXPECT_GT(dog.transform().position().y, 6.0f); // climbing towards the flying height
    EXPECT_NEAR(dog.speed, 14.0f, 1e-4f);
    dog.JetPackPowerReset();
    dog.PowerJumpReset();
    EXPECT_EQ(dog.CurrentState, PlayerStates::PlayerAlive);
    EXPECT_FALSE(PlayerController::powerJump);
    r.w.step();
    EXPECT_TRUE(r.game().upCoins.empty());
    r.w.advance(3);
    EXPECT_NEAR(dog.transform().position().y, dog.MinimumWorldHeight, 0.05f); // back on the road
}

} // namespace
} // namespace game
