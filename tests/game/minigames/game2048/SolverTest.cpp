#include "game/minigames/game2048/Solver.hpp"

#include <gtest/gtest.h>

#include "game/minigames/game2048/FastSolver.hpp"
#include "tests/game/minigames/game2048/ReachableBoards.hpp"

namespace game::game2048 {
namespace {

Grid fromRows(const std::array<std::array<int, 4>, 4>& rows) {
    Grid g{};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) g[x][y] = rows[y][x];
    return g;
}

TEST(Game2048Solver, LineShiftAndHeuristic) {
    struct Case {
        std::array<int, 4> before, after;
    };
    const Case cases[] = {{{2, 2, 2, 2}, {4, 4, 0, 0}}, {{0, 2, 2, 0}, {4, 0, 0, 0}}, {{2, 0, 2, 4}, {4, 4, 0, 0}},
                          {{4, 2, 2, 0}, {4, 4, 0, 0}}, {{8, 4, 2, 2}, {8, 4, 4, 0}}, {{2, 4, 8, 16}, {2, 4, 8, 16}}};
    for (const Case& c : cases) {
        std::array<int, 4> line = c.before;
        reference::shiftLine(line);
        EXPECT_EQ(line, c.after);
    }
    // A 1024 in any corner scores 3 x 1024 before the rest of the board counts.
    for (Cell corner : {Cell{0, 0}, Cell{3, 0}, Cell{0, 3}, Cell{3, 3}}) {
        Grid g{};
        g[corner.x][corner.y] = 1024;
        EXPECT_EQ(reference::heuristic(g), 3072);
        EXPECT_EQ(FastSolver::heuristic(*FastSolver::pack(g)), 3072);
    }
}

TEST(Game2048Solver, CacheKeyCountsValuesNotPlaces) {
    const Grid a = fromRows({{{2, 4, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 8}, {0, 0, 0, 0}}});
    const Grid b = fromRows({{{0, 0, 0, 8}, {0, 4, 0, 0}, {0, 0, 0, 0}, {2, 0, 0, 0}}});
    EXPECT_EQ(reference::calcHash(a), reference::calcHash(b));
    // Two equal tiles cancel out, as the key is built: the collision is kept.
    const Grid pair = fromRows({{{2, 2, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}});
    EXPECT_EQ(reference::calcHash(pair), reference::calcHash(Grid{}));
    EXPECT_EQ(reference::calcHash(Grid{}), "2166136261");
    EXPECT_NE(reference::calcHash(a), reference::calcHash(pair));
    for (const Grid& g : {a, b, pair})
        EXPECT_EQ(std::to_string(FastSolver::calcHash(*FastSolver::pack(g))), reference::calcHash(g));
}

TEST(Game2048Solver, TheOnlyDirectionThatChangesTheBoardIsChosen) {
    // Full columns with no pairs and an empty right column: only "right" moves anything.
    const Grid g = fromRows({{{2, 4, 8, 0}, {4, 8, 2, 0}, {8, 2, 4, 0}, {2, 4, 8, 0}}});
    for (int depth = 1; depth <= 3; ++depth) {
        EXPECT_EQ(reference::bestDirection(g, depth), DirRight) << depth;
        EXPECT_EQ(FastSolver::bestDirection(g, depth), DirRight) << depth;
    }
    EXPECT_EQ(movementFor(DirRight), MoveRight);
    const Grid locked = fromRows({{{2, 4, 2, 4}, {4, 2, 4, 2}, {2, 4, 2, 4}, {4, 2, 4, 2}}});
    EXPECT_FALSE(reference::bestDirection(locked, 2));
    EXPECT_FALSE(FastSolver::bestDirection(locked, 2));
}

TEST(Game2048Solver, FastShiftsMatchTheReference) {
    for (const Grid& g : test::reachableBoards(300, 11))
        for (int d = 0; d < 4; ++d) {
            const auto packed = FastSolver::pack(g);
            ASSERT_TRUE(packed);
            EXPECT_EQ(FastSolver::unpack(FastSolver::shift(*packed, d)), reference::shift(g, d)) << d;
            EXPECT_EQ(FastSolver::isMovePossible(*packed), reference::isMovePossible(g));
            EXPECT_EQ(FastSolver::heuristic(*packed), reference::heuristic(g));
        }
}

TEST(Game2048Solver, FastAndReferenceChooseAlikeOnAFixedSet) {
    const auto boards = test::reachableBoards(120, 2024);
    for (int depth = 1; depth <= 3; ++depth) {
        // The reference at depth 3 is slow on open boards; a fifth of the set is enough there.
        const std::size_t n = depth == 3 ? 24 : boards.size();
        for (std::size_t i = 0; i < n; ++i)
            EXPECT_EQ(FastSolver::bestDirection(boards[i], depth), reference::bestDirection(boards[i], depth))
                << "board " << i << " depth " << depth;
    }
}

TEST(Game2048Solver, FastChanceValuesEqualTheReferenceBitForBit) {
    // Equal directions could hide a different rounding; the values themselves must be the same.
    // A board with a single empty cell after the move reaches the leaves that end the game.
    std::vector<Grid> boards = test::reachableBoards(40, 77);
    boards.push_back(fromRows({{{2, 4, 2, 4}, {4, 2, 4, 2}, {2, 4, 2, 4}, {4, 2, 4, 0}}}));
    for (const Grid& g : boards)
        for (int depth : {1, 3, 5}) {
            if (depth == 5 && filledCells(g) < 8) continue; // the reference is slow on open boards
            const auto packed = FastSolver::pack(g);
            ASSERT_TRUE(packed);
            EXPECT_EQ(FastSolver::chanceValue(*packed, depth), reference::computerMove(g, depth)) << depth;
        }
}

TEST(Game2048Solver, BoardsBeyondTheNibblesFallBackToTheReference) {
    const Grid big = fromRows({{{32768, 16384, 0, 0}, {2, 4, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}});
    EXPECT_FALSE(FastSolver::pack(big));
    EXPECT_EQ(FastSolver::bestDirection(big, 1), reference::bestDirection(big, 1));
    // Every tile fits, but two moves make 65536: the search must not run on nibbles.
    const Grid many =
        fromRows({{{16384, 16384, 16384, 16384}, {16384, 2, 0, 0}, {8192, 64, 4, 32}, {0, 64, 0, 16384}}});
    ASSERT_TRUE(FastSolver::pack(many));
    EXPECT_EQ(FastSolver::bestDirection(many, 2), reference::bestDirection(many, 2));
}

} // namespace
} // namespace game::game2048
