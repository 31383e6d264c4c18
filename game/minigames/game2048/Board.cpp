/*
 * Carries out the board's rules by treating every move as a slide up: the grid is turned until the
 * wanted side is on top, slid, and turned back. The end-of-game test uses the same turn to check
 * rows with code written for columns. Nothing is kept between calls but a constant table of turned
 * coordinates; the caller owns the grid and the running earnings.
 */
#include "game/minigames/game2048/Board.hpp"

#include <algorithm>
#include <vector>

#include "engine/core/Random.hpp"

namespace game::game2048 {

int coinValue(int mergingTile) {
    switch (mergingTile) {
    case 16: return 1;
    case 32: return 2;
    case 64: return 2;
    case 128: return 4;
    case 256: return 5;
    case 512: return 20;
    case 1024: return 40;
    case 2048: return 80;
    case 4096: return 160;
    case 8192: return 320;
    default: return 0; // 2, 4, 8 and anything unheard of
    }
}

const RotationTable& rotationTable() {
    static const RotationTable table = [] {
        RotationTable t{};
        for (int r = 0; r < 4; ++r) {
            for (int x = 0; x < SIZE; ++x)
                for (int y = 0; y < SIZE; ++y) t[r][x][y] = {x, y};
            // Turning a grid of its own coordinates leaves in each cell the place its content came
            // from: after one turn, cell (0,0) holds (0,3).
            for (int turn = 0; turn < r; ++turn) rotate(t[r]);
        }
        return t;
    }();
    return table;
}

bool slideUp(Grid& grid, int rotation, Earnings& earned, const SlideObserver& observer) {
    bool changed = false;
    for (int x = 0; x < SIZE; ++x) {
        auto& column = grid[x];
        // Column 2,2,4,0: the 2s merge into a 4 at row 0 and stop becomes 1, so the next 4 halts
        // at row 1 instead of merging again, giving 4,4,0,0.
        int stop = 0; // no merge may land above this row any more
        for (int y = 0; y < SIZE; ++y) {
            const int v = column[y];
            if (v == 0) continue;
            int t = 0;
            if (y > 0) {
                t = stop;
                for (int u = y - 1; u >= 0; --u) {
                    if (column[u] != 0) {
                        // An equal tile is the target itself; a different one stops the slide just
                        // below it, which may be where the tile already is.
                        t = column[u] == v ? u : u + 1;
                        break;
                    }
                    if (u == stop) break; // t = stop
                }
            }
            if (t == y) continue;
            // With t different from y, a filled target can only be an equal tile.
            const bool merge = column[t] != 0;
            if (merge) {
                // Read before the addition below, so two 16s score 16, not 32, and pay 1 coin.
                earned.score += column[t];
                earned.coin += coinValue(column[t]);
                stop = t + 1;
            }
            column[t] += v;
            column[y] = 0;
            changed = true;
            // Runs after the grid has been updated for this tile.
            if (observer) observer({rotation, {x, y}, {x, t}, merge});
        }
    }
    return changed;
}

bool move(Grid& grid, int movement, Earnings& earned, const SlideObserver& observer) {
    // Turns before the slide, and after it to come back.
    int before = 0;
    switch (movement) {
    case MoveUp: before = 0; break;
    case MoveLeft: before = 1; break;
    case MoveDown: before = 2; break;
    case MoveRight: before = 3; break;
    default: return false;
    }
    for (int i = 0; i < before; ++i) rotate(grid);
    const bool changed = slideUp(grid, before, earned, observer);
    // Completes the full circle: a left move turns once before and three times after, an up move
    // not at all.
    for (int i = 0; i < (4 - before) % 4; ++i) rotate(grid);
    return changed;
}

int filledCells(const Grid& grid) {
    int n = 0;
    for (const auto& column : grid)
        for (int v : column) n += v != 0;
    return n;
}

namespace {
bool equalNeighboursInAColumn(const Grid& grid) {
    for (int x = 0; x < SIZE; ++x)
        for (int y = 0; y + 1 < SIZE; ++y)
            if (grid[x][y] == grid[x][y + 1]) return true;
    return false;
}
} // namespace

bool isOver(const Grid& grid) {
    // Must come first, since the neighbour check would count two empty cells as equal.
    if (filledCells(grid) < SIZE * SIZE) return false;
    if (equalNeighboursInAColumn(grid)) return false;
    Grid turned = grid; // rows become columns
    rotate(turned);
    return !equalNeighboursInAColumn(turned);
}

std::optional<NewTile> addRandomTile(Grid& grid, eng::Random& random, int lowest, int highest) {
    // Leaves before any draw, so a full board does not advance the generator.
    if (filledCells(grid) >= SIZE * SIZE) return std::nullopt;
    const int value = random.range(0.0f, 0.99f) < 0.9f ? lowest : highest;
    std::vector<Cell> empty;
    for (int y = 0; y < SIZE; ++y)
        for (int x = 0; x < SIZE; ++x)
            if (grid[x][y] == 0) empty.push_back({x, y});
    // The generator and the listing order together decide the cell, so changing the order of the
    // loops or draws changes the games a seed gives.
    const Cell cell = empty[static_cast<std::size_t>(random.range(0, static_cast<int>(empty.size())))];
    grid[cell.x][cell.y] = value;
    return NewTile{cell, value};
}

int largestTile(const Grid& grid) {
    int best = 0;
    for (const auto& column : grid) best = std::max(best, *std::max_element(column.begin(), column.end()));
    return best;
}

} // namespace game::game2048
