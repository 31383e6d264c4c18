/*
 * Checks the 2048 board rules on bare grids, without a scene or a screen. A Grid is indexed column
 * first, g[x][y] with y = 0 at the top, so a case either fills one column directly or is written
 * as rows and transposed. Sliding is tried upwards on a single column; whole moves are then tested
 * together with the quarter turns, because the cells a move reports have to be read back through
 * the rotation table.
 */
#include "game/minigames/game2048/Board.hpp"

#include <gtest/gtest.h>

#include "engine/core/Random.hpp"

namespace game::game2048 {
namespace {

// The first index is the column, so this one assignment fills x = 0 from top to bottom and leaves
// the other columns empty.
Grid withColumn0(std::array<int, 4> topToBottom) {
    Grid g{};
    g[0] = topToBottom;
    return g;
}

// Grid from rows written top to bottom, as the board shows it.
Grid fromRows(const std::array<std::array<int, 4>, 4>& rows) {
    Grid g{};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) g[x][y] = rows[y][x];
    return g;
}

TEST(Game2048Board, ColumnsSlideUpWithOneMergePerCell) {
    struct Case {
        std::array<int, 4> before, after;
        int score, coin;
        bool changed;
    };
    // A merge scores the value of one of its two tiles, not their sum, and coins add up per merge:
    // 256+256 and 512+512 score 256 + 512 = 768 and pay 5 + 20 = 25.
    const Case cases[] = {
        {{2, 2, 2, 2}, {4, 4, 0, 0}, 4, 0, true},
        {{2, 0, 2, 2}, {4, 2, 0, 0}, 2, 0, true},
        {{0, 0, 0, 2}, {2, 0, 0, 0}, 0, 0, true},
        {{4, 4, 8, 0}, {8, 8, 0, 0}, 4, 0, true}, // the new 8 does not merge again
        {{2, 4, 2, 4}, {2, 4, 2, 4}, 0, 0, false},
        {{16, 16, 0, 0}, {32, 0, 0, 0}, 16, 1, true},
        {{64, 0, 0, 64}, {128, 0, 0, 0}, 64, 2, true},
        {{256, 256, 512, 512}, {512, 1024, 0, 0}, 768, 25, true},
    };
    for (const Case& c : cases) {
        Grid g = withColumn0(c.before);
        Earnings e;
        EXPECT_EQ(slideUp(g, 0, e), c.changed);
        EXPECT_EQ(g[0], c.after) << "from " << c.before[0] << c.before[1] << c.before[2] << c.before[3];
        EXPECT_EQ(e.score, c.score);
        EXPECT_EQ(e.coin, c.coin);
    }
}

TEST(Game2048Board, CoinTableByMergingTile) {
    // The key is the tile before it merges, so joining two 16s pays the 1 listed for 16. 16384 and
    // values that are no tile, such as 3, pay nothing.
    const std::pair<int, int> table[] = {{2, 0},     {4, 0},      {8, 0},      {16, 1},    {32, 2},
                                         {64, 2},    {128, 4},    {256, 5},    {512, 20},  {1024, 40},
                                         {2048, 80}, {4096, 160}, {8192, 320}, {16384, 0}, {3, 0}};
    for (auto [tile, coins] : table) EXPECT_EQ(coinValue(tile), coins) << tile;
}

TEST(Game2048Board, RotationAndMovesFollowTheirDirections) {
    Grid g = fromRows({{{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, 16}}});
    const Grid old = g;
    // One clockwise quarter turn: the new top left (0,0) takes old (0,3), the 13, and the old top
    // left 1 ends at the top right.
    rotate(g);
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 4; ++y) EXPECT_EQ(g[x][y], old[y][3 - x]);
    // The table tells where each cell of a turned board came from.
    for (int r = 0; r < 4; ++r) {
        Grid turned = old;
        for (int i = 0; i < r; ++i) rotate(turned);
        for (int x = 0; x < 4; ++x)
            for (int y = 0; y < 4; ++y) {
                // The first index is the number of turns already made; r = 0 turns nothing and
                // must map each cell to itself.
                const Cell from = rotationTable()[r][x][y];
                EXPECT_EQ(turned[x][y], old[from.x][from.y]);
            }
    }

    // The tile sits off centre at (1,1), so the four moves end in four different cells.
    const Grid one = fromRows({{{0, 0, 0, 0}, {0, 2, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}});
    const std::pair<int, Cell> moves[] = {
        {MoveUp, {1, 0}}, {MoveDown, {1, 3}}, {MoveLeft, {0, 1}}, {MoveRight, {3, 1}}};
    for (auto [movement, where] : moves) {
        Grid m = one;
        Earnings e;
        std::vector<SlideEvent> seen;
        EXPECT_TRUE(move(m, movement, e, [&](const SlideEvent& ev) { seen.push_back(ev); }));
        EXPECT_EQ(m[where.x][where.y], 2) << movement;
        // A lone tile gives exactly one event. The check has to stop the test, since seen[0] is
        // read next.
        ASSERT_EQ(seen.size(), 1u);
        // Reported in the turned board's cells; the table maps them back to the real ones.
        EXPECT_EQ(rotationTable()[seen[0].rotation][seen[0].from.x][seen[0].from.y], (Cell{1, 1}));
        EXPECT_EQ(rotationTable()[seen[0].rotation][seen[0].to.x][seen[0].to.y], where);
    }
}

TEST(Game2048Board, EndOfGameNeedsAFullBoardWithoutEqualNeighbours) {
    const Grid locked = fromRows({{{2, 4, 2, 4}, {4, 2, 4, 2}, {2, 4, 2, 4}, {4, 2, 4, 2}}});
    EXPECT_TRUE(isOver(locked));
    Grid rowPair = locked;
    rowPair[1][3] = 4; // bottom row now 4 4 4 2
    EXPECT_FALSE(isOver(rowPair));
    Grid columnPair = locked;
    columnPair[0][1] = 2; // left column now 2 2 2 4
    EXPECT_FALSE(isOver(columnPair));
    Grid notFull = locked;
    notFull[2][2] = 0;
    EXPECT_FALSE(isOver(notFull));
}

TEST(Game2048Board, NewTilesGoToEmptyCellsAndMostlyAreTwos) {
    // The fixed seed makes the 2000 draws repeatable, so the count of fours cannot vary from run
    // to run.
    eng::Random random(7);
    int fours = 0;
    for (int i = 0; i < 2000; ++i) {
        Grid g = fromRows({{{2, 4, 2, 4}, {4, 0, 4, 2}, {2, 4, 0, 4}, {4, 2, 4, 2}}});
        const auto tile = addRandomTile(g, random);
        ASSERT_TRUE(tile);
        EXPECT_TRUE(tile->cell == (Cell{1, 1}) || tile->cell == (Cell{2, 2}));
        EXPECT_EQ(g[tile->cell.x][tile->cell.y], tile->value);
        fours += tile->value == 4;
    }
    // A 4 comes about once in 11 tiles.
    EXPECT_GT(fours, 120);
    // 2000 / 11 is about 182, and both limits lie roughly five standard deviations from it.
    EXPECT_LT(fours, 250);
    Grid full = fromRows({{{2, 4, 2, 4}, {4, 2, 4, 2}, {2, 4, 2, 4}, {4, 2, 4, 2}}});
    EXPECT_FALSE(addRandomTile(full, random));
}

} // namespace
} // namespace game::game2048
