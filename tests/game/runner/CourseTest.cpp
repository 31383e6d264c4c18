#include <gtest/gtest.h>

#include <string>

#include "engine/core/World.hpp"
#include "game/runner/ObjectContainer.hpp"
#include "game/runner/ObjectGroupCreator.hpp"
#include "game/runner/RunnerTemplates.hpp"
#include "game/runner/groundDestroyer.hpp"
#include "tests/game/runner/RunnerWorld.hpp"

namespace game {
namespace {

using test::RunnerWorld;
using Lane = RunnerTemplates::Lane;

eng::Vec3 lanes(int a, int b, int c) { return {static_cast<float>(a), static_cast<float>(b), static_cast<float>(c)}; }

float endZ(eng::Object& group) { return group.findChild("End")->transform().localPosition.z; }

// The cursor: the first group at the dog + FirstDistance, each next one past the last group's
// End by 10 to 14; nothing while more than 200 ahead or while the dog is dead; at most 20 alive.
TEST(RunnerObstacles, CursorAndWindowOnASeededRun) {
    RunnerWorld r(true, 7);
    r.quietCourse();
    r.dog().setEnabled(false); // holds still where it stands
    ObstacleGenerator& gen = r.generator();
    const float dogZ = PlayerController::thisPosition.z;
    PlayerController::isPlayerDead = false;

    gen.CreateNewObstacle();
    ASSERT_EQ(gen.ObjCount, 1);
    eng::Object* first = gen.AllObjects.front().get();
    EXPECT_FLOAT_EQ(first->transform().position().z, dogZ + gen.FirstDistance);
    float expected = first->transform().position().z;
    float step = gen.transform().position().z - expected - endZ(*first);
    EXPECT_GE(step, 10.0f);
    EXPECT_LE(step, 14.0f);

    // Fill up to 200 ahead; each group follows the previous one's End.
    for (int i = 0; i < 40; ++i) {
        const float cursor = gen.transform().position().z;
        const int before = gen.ObjCount;
        gen.CreateNewObstacle();
        if (cursor - dogZ > 200) {
            EXPECT_EQ(gen.ObjCount, before) << "more than 200 ahead";
            break;
        }
        eng::Object* g = gen.Obstacle.get();
        EXPECT_FLOAT_EQ(g->transform().position().z, cursor);
        step = gen.transform().position().z - cursor - endZ(*g);
        EXPECT_GE(step, 10.0f);
        EXPECT_LE(step, 14.0f);
    }
    EXPECT_LT(gen.ObjCount, 20);

    // The window: move the dog along so the cursor never stops; the 21st group takes the first.
    eng::Ref<eng::Object> oldest = gen.AllObjects.front();
    while (gen.ObjCount < 21) {
        PlayerController::thisPosition.z = gen.transform().position().z - 10;
        gen.CreateNewObstacle();
    }
    EXPECT_EQ(gen.AllObjects.size(), 20u);
    r.w.step();
    EXPECT_FALSE(oldest) << "the first group is gone";

    // A dead dog gets no more groups.
    PlayerController::thisPosition.z = gen.transform().position().z - 10;
    PlayerController::isPlayerDead = true;
    gen.CreateNewObstacle();
    EXPECT_EQ(gen.ObjCount, 21);
    PlayerController::isPlayerDead = false;

    gen.resetObstacles();
    EXPECT_FLOAT_EQ(gen.transform().position().z, PlayerController::thisPosition.z + gen.SecondStartDistance);
}

// Builds a group of one row from the lane indexes given.
eng::Object& rowGroup(RunnerWorld& r, eng::Vec3 lanes, eng::Vec3 offsets = eng::Vec3(0)) {
    eng::Object& t = r.w->createTemplate("TestGroup");
    eng::Object& end = r.w->createObject("End", &t);
    end.transform().localPosition = {0, 0, 10};
    auto& c = t.addComponent<ObjectGroupCreator>();
    c.isRandomized = false;
    c.Objects = {eng::Vec4(lanes, 0)};
    c.offSetZ = {offsets};
    return r.w->instantiate(t, eng::Vec3(0, 0, 500), eng::Quat(1, 0, 0, 0));
}

int laneObjects(eng::Object& group) { return static_cast<int>(group.childCount()) - 1; } // less the End

// A row never keeps three blockers; the count stops at the first empty lane.
TEST(RunnerGroups, BlockerRuleAndItsEarlyStop) {
    struct Case {
        eng::Vec3 lanes;
        int kept;
        int removed;
    };
    const Case cases[] = {
        {lanes(Lane::BlockerBus, Lane::BlockerWall, Lane::BlockerBus), 2, 1},
        {lanes(Lane::BlockerBus, Lane::Empty, Lane::BlockerBus), 2, 0},
        {lanes(Lane::BlockerWall, Lane::Hurdle, Lane::BlockerWall), 3, 0},
        {lanes(Lane::Empty, Lane::Empty, Lane::CoinRow), 1, 0},
    };
    for (const Case& c : cases) {
        RunnerWorld r(false);
        eng::Object& g = rowGroup(r, c.lanes);
        r.w.step();
        EXPECT_EQ(laneObjects(g), c.kept) << c.lanes.x << c.lanes.y << c.lanes.z;
        EXPECT_EQ(g.getComponent<ObjectGroupCreator>()->destroyedBlockerCount, c.removed);
    }
}

TEST(RunnerGroups, LanesSitAtTheirOffsetsAndTheEndMovesPastThem) {
    RunnerWorld r(false);
    eng::Object& g = rowGroup(r, lanes(Lane::Barrel, Lane::Empty, Lane::Pot), {3, 0, 14});
    ASSERT_EQ(laneObjects(g), 2);
    EXPECT_FLOAT_EQ(g.child(1)->transform().localPosition.x, -2.2f);
    EXPECT_FLOAT_EQ(g.child(1)->transform().localPosition.z, 3);
    EXPECT_FLOAT_EQ(g.child(2)->transform().localPosition.x, 2.2f);
    EXPECT_FLOAT_EQ(endZ(g), 24);
}

TEST(RunnerGroups, ABadIndexSkipsTheLaneAndSaysSoOnce) {
    RunnerWorld r(false);
    eng::Object& g = rowGroup(r, lanes(99, Lane::Barrel, -3));
    EXPECT_EQ(laneObjects(g), 1);
    int lines = 0;
    for (const auto& e : r.w.log().lines(eng::LogLevel::Warning))
        lines += e.find("no lane object") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

// Randomised groups draw every lane; over many rows no row keeps three blockers.
TEST(RunnerGroups, RandomRowsAreAlwaysPassable) {
    RunnerWorld r(false, 3);
    eng::Object* t = RunnerTemplates::of(r.w.world()).get("Group_Random3");
    ASSERT_NE(t, nullptr);
    // A row of three blockers comes up about once in 270 rows (2 of the 13 kinds are blockers);
    // rows are drawn until one has been thinned.
    int removed = 0;
    for (int i = 0; i < 3000 && removed == 0; ++i) {
        eng::Object& g = r.w->instantiate(*t, eng::Vec3(0, 0, 1000), eng::Quat(1, 0, 0, 0));
        removed += g.getComponent<ObjectGroupCreator>()->destroyedBlockerCount;
        r.w->destroy(g);
        if (i % 50 == 49) r.w.step();
    }
    r.w.step();
    EXPECT_GT(removed, 0);
}

TEST(RunnerRoad, PiecesByWorldWithTheGateAndTheFallback) {
    RunnerWorld r;
    r.quietCourse();
    GameController& g = r.game();
    // Far from the last piece: nothing is laid.
    g.lastObjPosition = {0, 0, 5000};
    const int before = g.newWay_Index;
    g.CreateNewWay();
    EXPECT_EQ(g.newWay_Index, before);

    struct Case {
        int world;
        float zStep; // per piece number
        const std::vector<eng::Ref<eng::Object>>* list;
        bool lastUsed;
    };
    g.World3.clear();
    const Case cases[] = {{0, g.NewWayDistance, &g.World1, true}, {1, 60, &g.World2, true}, {2, 60, &g.World2, false}};
    for (const Case& c : cases) {
        g.currentWorld = c.world;
        bool sawLast = false;
        for (int i = 0; i < 40; ++i) {
            g.lastObjPosition = PlayerController::thisPosition;
            const int n = g.newWay_Index;
            g.CreateNewWay();
            ASSERT_EQ(g.newWay_Index, n + 1);
            EXPECT_FLOAT_EQ(g.lastObjPosition.z, g.StartWorldOffset + c.zStep * static_cast<float>(n));
            EXPECT_EQ(g.CreatedObj->name(), (*c.list)[static_cast<std::size_t>(g.selectedGroundIndex)]->name());
            EXPECT_TRUE(g.CreatedObj->getComponent<groundDestroyer>()->canBeDestroyed);
            sawLast = sawLast || g.selectedGroundIndex == static_cast<int>(c.list->size()) - 1;
        }
        EXPECT_EQ(sawLast, c.lastUsed) << c.world;
    }
}

// With "FlyPower_Ingame" 0 a flight lays 11 rows 80 apart from 80 ahead; a stored count the
// game cannot produce reads as 0.
TEST(RunnerFlyCoins, RowsFromTheStoredCount) {
    for (int stored : {0, 3, 100000, -5}) {
        RunnerWorld r;
        r.quietCourse();
        r.prefs().setInt("FlyPower_Ingame", stored);
        const float z = PlayerController::thisPosition.z;
        r.game().GenerateCoins_FlyMode();
        const std::size_t rows = static_cast<std::size_t>((stored >= 0 && stored <= 9 ? stored : 0) + 11);
        ASSERT_EQ(r.game().upCoins.size(), rows) << stored;
        for (std::size_t i = 0; i < rows; ++i)
            EXPECT_FLOAT_EQ(r.game().upCoins[i]->transform().position().z, z + 80.0f * static_cast<float>(i + 1));
        PlayerController::DestroyUpCoins.raise();
        EXPECT_TRUE(r.game().upCoins.empty());
    }
}

TEST(RunnerRoad, PiecesGoOnceTheDogIsWellPast) {
    RunnerWorld r;
    r.quietCourse();
    eng::Object* piece = r.w->find("Pf_RoadTown_A");
    ASSERT_NE(piece, nullptr);
    eng::Ref<eng::Object> ref = piece;
    r.dog().setEnabled(false); // the dog's position is set by hand below
    PlayerController::thisPosition.z = 119;
    r.w.advance(3.6);
    EXPECT_TRUE(ref);
    PlayerController::thisPosition.z = 121;
    r.w.advance(1.6);
    EXPECT_FALSE(ref);
}

} // namespace
} // namespace game
