/*
 * Checks how completing levels advances a run through its missions, pays coins and raises the
 * stored best cup count. The run lives in static GameDrawLineData, so each test resets it first
 * and then sets the fields it needs. The TestWorld is there only to supply the prefs that
 * CompleteLevel writes to.
 */
#include "game/minigames/drawlines/GameDrawLineData.hpp"

#include <gtest/gtest.h>

#include "support/TestWorld.hpp"

namespace game::drawlines {
namespace {

// Missions count from 0 but levels from 1, and count is the number of levels in the current
// mission, so level == count is its last level.
struct CompleteCase {
    int mission, count, level, coins;       // before
    int nextMission, nextLevel, coinsAfter; // after
};

class DrawLinesRun : public ::testing::TestWithParam<CompleteCase> {};

TEST_P(DrawLinesRun, CompletingALevelAdvancesTheRun) {
    eng::test::TestWorld w;
    const CompleteCase& c = GetParam();
    GameDrawLineData::ResetForNewRun();
    GameDrawLineData::Current_Big_Level = c.mission;
    GameDrawLineData::Current_Big_Level_Count = c.count;
    GameDrawLineData::Wantlevel_id = c.level;
    GameDrawLineData::Current_Coin = c.coins;
    GameDrawLineData::CompleteLevel(w->prefs());
    EXPECT_EQ(GameDrawLineData::Current_Big_Level, c.nextMission);
    EXPECT_EQ(GameDrawLineData::Wantlevel_id, c.nextLevel);
    EXPECT_EQ(GameDrawLineData::Current_Coin, c.coinsAfter);
    EXPECT_EQ(GameDrawLineData::Current_Cup, 1);
}

// The pay is the mission index before the move, plus 1. In the second row 2 coins become 2 + 1 = 3
// although the run ends up in mission index 1; in the last row index 3 pays 4 and stays 3, with
// the level back at 1.
INSTANTIATE_TEST_SUITE_P(Rollover, DrawLinesRun,
                         ::testing::Values(CompleteCase{0, 3, 1, 0, 0, 2, 1},   // mission 1 pays 1
                                           CompleteCase{0, 3, 3, 2, 1, 1, 3},   // its last level: mission 2
                                           CompleteCase{1, 3, 1, 3, 1, 2, 5},   // mission 2 pays 2
                                           CompleteCase{3, 2, 2, 0, 3, 1, 4})); // after mission 4: mission 4 again

TEST(DrawLinesRun, AFreshRunPlaysMissionOneAndTheFourthCompletionOfThreeMovesOn) {
    eng::test::TestWorld w;
    GameDrawLineData::Current_Coin = 50;
    GameDrawLineData::ResetForNewRun();
    EXPECT_EQ(GameDrawLineData::Current_Big_Level, 0);
    EXPECT_EQ(GameDrawLineData::Wantlevel_id, 1);
    EXPECT_EQ(GameDrawLineData::Current_Coin, 0);
    // Set by hand because no board is loaded here. The third completion already moves the run to
    // mission index 1, so the fourth is paid at 2 coins.
    GameDrawLineData::Current_Big_Level_Count = 3;
    for (int i = 0; i < 3; ++i) GameDrawLineData::CompleteLevel(w->prefs());
    EXPECT_EQ(GameDrawLineData::Current_Big_Level, 1);
    GameDrawLineData::CompleteLevel(w->prefs());
    EXPECT_EQ(GameDrawLineData::Current_Coin, 3 + 2);
}

TEST(DrawLinesRun, BestCupsGrowOnlyWhenARunBeatsThem) {
    eng::test::TestWorld w;
    w->prefs().setInt("GameDrawLineCup", 2);
    GameDrawLineData::ResetForNewRun();
    GameDrawLineData::Current_Big_Level_Count = 10;
    GameDrawLineData::CompleteLevel(w->prefs());
    GameDrawLineData::CompleteLevel(w->prefs());
    // Two cups only equal the stored best, so it stays; the third one beats it and is written.
    EXPECT_EQ(w->prefs().getInt("GameDrawLineCup", 0), 2);
    GameDrawLineData::CompleteLevel(w->prefs());
    EXPECT_EQ(w->prefs().getInt("GameDrawLineCup", 0), 3);
}

} // namespace
} // namespace game::drawlines
