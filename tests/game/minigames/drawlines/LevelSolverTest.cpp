#include "game/minigames/drawlines/LevelSolver.hpp"

#include <gtest/gtest.h>

#include "game/minigames/drawlines/levels/ShippedLevels.hpp"

namespace game::drawlines {
namespace {

struct SolveCase {
    const char* name;
    Puzzle puzzle;
    int connected; // ways to connect, counted up to 2
    int filled;    // ways to fill, counted up to 2
};

class DrawLinesSolver : public ::testing::TestWithParam<SolveCase> {};

TEST_P(DrawLinesSolver, CountsTheWays) {
    const SolveCase& c = GetParam();
    const SolveResult connected = SolvePuzzle(c.puzzle, false, 2);
    const SolveResult filled = SolvePuzzle(c.puzzle, true, 2);
    EXPECT_EQ(connected.solutions, c.connected);
    EXPECT_EQ(filled.solutions, c.filled);
    if (connected.solutions > 0) {
        EXPECT_TRUE(CheckSolution(c.puzzle, connected.paths, false));
    }
    if (filled.solutions > 0) {
        EXPECT_TRUE(CheckSolution(c.puzzle, filled.paths, true));
    }
    EXPECT_EQ(filled.found.size(), static_cast<std::size_t>(filled.solutions));
    if (filled.found.size() == 2) {
        EXPECT_NE(filled.found[0], filled.found[1]);
    }
}

INSTANTIATE_TEST_SUITE_P(Boards, DrawLinesSolver,
                         ::testing::Values(
                             // Side by side on 2 x 2: straight across, or round the far cells (the only filling).
                             SolveCase{"NeighboursOnTwoByTwo", {2, 2, {{0, 1}}}, 2, 1},
                             // Opposite corners of 2 x 2: two ways round, neither fills.
                             SolveCase{"CornersOnTwoByTwo", {2, 2, {{0, 3}}}, 2, 0},
                             // Corner to corner of 3 x 3: many snakes fill it.
                             SolveCase{"CornersOnThreeByThree", {3, 3, {{0, 8}}}, 2, 2},
                             // Crossing pairs cannot both be joined.
                             SolveCase{"CrossedPairs", {3, 3, {{1, 7}, {3, 5}}}, 0, 0},
                             // Stacked rows: each row is its own line, the only way.
                             SolveCase{"RowsOfThree", {3, 3, {{0, 2}, {3, 5}, {6, 8}}}, 1, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DrawLinesSolver, CheckSolutionCatchesBrokenAnswers) {
    const Puzzle p{2, 2, {{0, 1}}};
    const std::vector<std::vector<std::vector<int>>> broken = {
        {{0, 3, 1}},    // a diagonal step
        {{0, 2, 2, 1}}, // a cell twice
        {{1, 3, 2, 0}}, // the wrong way round
        {},             // a pair without a path
    };
    for (const auto& paths : broken) EXPECT_FALSE(CheckSolution(p, paths, false));
    EXPECT_FALSE(CheckSolution(p, {{0, 1}}, true)) << "two cells left empty";
    EXPECT_FALSE(IsWellFormed({13, 2, {{0, 1}}}));
    EXPECT_FALSE(IsWellFormed({2, 2, {{0, 0}}}));
    EXPECT_EQ(SolvePuzzle({2, 2, {{0, 9}}}, true, 2).solutions, 0);
}

TEST(DrawLinesSolver, ANodeBudgetStopsTheSearchAndSaysSo) {
    const SolveResult r = SolvePuzzle({6, 6, {{0, 35}}}, true, 1000000, 50);
    EXPECT_FALSE(r.finished);
    EXPECT_LE(r.nodes, 50u);
}

// Every level the game ships has one clean answer: it can be connected, it can be filled, and
// it fills in exactly one way.
TEST(DrawLinesShippedLevels, EveryLevelFillsInExactlyOneWay) {
    const auto& missions = ShippedMissions();
    ASSERT_EQ(missions.size(), 4u);
    EXPECT_EQ(missions.front().rows, 5);
    EXPECT_EQ(missions.back().rows, 12);
    for (std::size_t m = 0; m < missions.size(); ++m) {
        ASSERT_FALSE(missions[m].levels.empty());
        if (m > 0) {
            EXPECT_GT(missions[m].rows, missions[m - 1].rows) << "missions grow";
        }
        for (std::size_t l = 0; l < missions[m].levels.size(); ++l) {
            const Puzzle p = ShippedPuzzle(missions[m], l);
            SCOPED_TRACE("mission " + std::to_string(m + 1) + " level " + std::to_string(l + 1));
            ASSERT_TRUE(IsWellFormed(p));
            const SolveResult connected = SolvePuzzle(p, false, 1);
            ASSERT_EQ(connected.solutions, 1);
            EXPECT_TRUE(CheckSolution(p, connected.paths, false));
            const SolveResult filled = SolvePuzzle(p, true, 2);
            EXPECT_TRUE(filled.finished);
            ASSERT_EQ(filled.solutions, 1);
            EXPECT_TRUE(CheckSolution(p, filled.paths, true));
            EXPECT_LE(p.pairs.size(), 20u) << "the board has 20 pair colours";
        }
    }
}

} // namespace
} // namespace game::drawlines
