/*
 * Searches ahead for the best move by alternating two kinds of node: playerMove takes the best of
 * the four shifts, computerMove averages over the tile that may appear next, and heuristic scores
 * the boards where the depth runs out. Each call lowers the depth by one, so bestDirection starts
 * computerMove at an odd depth for the search to end in a playerMove at 0. Grids are read as
 * grid[x][y], with y = 0 at the top.
 */
#include "game/minigames/game2048/Solver.hpp"

#include <algorithm>
#include <cstdlib>

namespace game::game2048 {

int movementFor(int direction) {
    static constexpr int kMovement[4] = {MoveUp, MoveRight, MoveDown, MoveLeft};
    return direction >= 0 && direction < 4 ? kMovement[direction] : MoveNone;
}

namespace reference {

namespace {
constexpr int kMoves[2] = {2, 4};
constexpr double kProbabilities[2] = {0.9, 0.1};

// [matrix][row][column]
constexpr int kWeights[2][SIZE][SIZE] = {
    {{3, 2, 1, 0}, {2, 1, 0, -1}, {1, 0, -1, -2}, {0, -1, -2, -3}},
    {{0, 1, 2, 3}, {-1, 0, 1, 2}, {-2, -1, 0, 1}, {-3, -2, -1, 0}},
};
} // namespace

// Slot i is the one being filled while j looks for the next tile. After a merge i moves on, so a
// merged tile cannot merge again: {2, 2, 4, 0} becomes {4, 4, 0, 0}, not {8, 0, 0, 0}.
void shiftLine(std::array<int, SIZE>& line) {
    int i = 0;
    for (int j = 1; j < SIZE; ++j) {
        const int a = line[j];
        if (a == 0) continue;
        if (line[i] == 0) {
            line[i] = a;
            line[j] = 0;
        } else {
            // Cleared first because slot i may become this very slot after the increment, as with
            // {2, 4, 0, 0}; clearing later would erase the tile.
            line[j] = 0;
            if (line[i] == a) {
                line[i] *= 2;
                ++i;
            } else {
                ++i;
                line[i] = a;
            }
        }
    }
}

Grid shift(const Grid& grid, int direction) {
    Grid out = grid;
    for (int k = 0; k < SIZE; ++k) {
        // The k-th column or row, read from the side the tiles move to.
        auto at = [&](int i) -> int& {
            switch (direction) {
            case DirUp: return out[k][i];
            case DirDown: return out[k][SIZE - 1 - i];
            case DirLeft: return out[i][k];
            default: return out[SIZE - 1 - i][k];
            }
        };
        std::array<int, SIZE> line{};
        for (int i = 0; i < SIZE; ++i) line[i] = at(i);
        shiftLine(line);
        for (int i = 0; i < SIZE; ++i) at(i) = line[i];
    }
    return out;
}

bool isMovePossible(const Grid& grid) {
    for (int x = 0; x < SIZE; ++x)
        for (int y = 0; y < SIZE; ++y) {
            if (grid[x][y] == 0) return true;
            if (x + 1 < SIZE && grid[x][y] == grid[x + 1][y]) return true;
            if (y + 1 < SIZE && grid[x][y] == grid[x][y + 1]) return true;
        }
    return false;
}

int heuristic(const Grid& grid) {
    int best = 0;
    for (const auto& weights : kWeights) {
        int sum = 0;
        for (int row = 0; row < SIZE; ++row)
            for (int column = 0; column < SIZE; ++column) sum += weights[row][column] * grid[column][row];
        // The absolute value lets two matrices serve four corners: a lone 8 scores 24 in the top
        // left and, through -24, also in the bottom right.
        best = std::max(best, std::abs(sum));
    }
    return best;
}

std::string calcHash(const Grid& grid) {
    std::int64_t key = 2166136261LL;
    for (const auto& column : grid)
        for (int v : column) {
            // 32-bit signed multiply that wraps, then sign-extended.
            const auto product = static_cast<std::int32_t>(static_cast<std::uint32_t>(v) * 16777619u);
            // XOR ignores order, and equal values cancel in pairs: 2, 2, 4 gives the key of a lone
            // 4.
            key ^= static_cast<std::int64_t>(product);
        }
    return std::to_string(key);
}

double playerMove(const Grid& grid, int depth, Cache& cache) {
    if (depth == 0) return isMovePossible(grid) ? heuristic(grid) : 0;
    double best = 0;
    for (int direction = 0; direction < 4; ++direction) {
        const Grid moved = shift(grid, direction);
        if (moved == grid) continue;
        const std::string key = calcHash(moved);
        auto it = cache.find(key);
        // On a shared key the first board seen decides the value, so the order of cells and
        // directions affects the result and must stay.
        if (it == cache.end()) it = cache.emplace(key, computerMove(moved, depth - 1)).first;
        best = std::max(best, it->second);
    }
    return best;
}

double computerMove(const Grid& grid, int depth) {
    Cache cache;
    double sum = 0;
    double total = 0;
    for (int y = 0; y < SIZE; ++y)
        for (int x = 0; x < SIZE; ++x) {
            if (grid[x][y] != 0) continue;
            for (int i = 0; i < 2; ++i) {
                Grid next = grid;
                next[x][y] = kMoves[i];
                sum += playerMove(next, depth - 1, cache) * kProbabilities[i];
                total += kProbabilities[i];
            }
        }
    return total > 0 ? sum / total : 0;
}

std::optional<int> bestDirection(const Grid& grid, int depth) {
    std::optional<int> best;
    if (depth < 1) return best; // the search needs at least one move and one new tile
    double bestScore = 0;
    for (int direction = 0; direction < 4; ++direction) {
        const Grid moved = shift(grid, direction);
        if (moved == grid) continue;
        const double score = computerMove(moved, 2 * depth - 1);
        // Starting from 0 with <= lets a legal move win even when every score is 0.
        if (bestScore <= score) {
            bestScore = score;
            best = direction;
        }
    }
    return best;
}

} // namespace reference
} // namespace game::game2048
