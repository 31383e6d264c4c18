#include "game/minigames/game2048/FastSolver.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>
#include <vector>

#include "game/minigames/game2048/Solver.hpp"

namespace game::game2048 {

namespace {
using Board = FastSolver::Board;
using Row = std::uint16_t;

constexpr int kNibbleMax = 15;

int nibble(Row row, int i) { return (row >> (4 * i)) & 0xF; }
int valueOf(int exponent) { return exponent == 0 ? 0 : 1 << exponent; }

// Every table is filled from the reference rules, so the two cannot drift apart.
struct Tables {
    std::array<Row, 65536> left{};                     // the row shifted toward x = 0
    std::array<Row, 65536> right{};                    // the row shifted toward x = 3
    std::array<Board, 65536> up{};                     // a column (read top down as a row) shifted up, spread back
    std::array<Board, 65536> down{};                   // the same, shifted down
    std::array<std::int32_t, 65536> weightFromLeft{};  // sum of (3 - x) * value
    std::array<std::int32_t, 65536> weightFromRight{}; // sum of x * value
    std::array<std::int32_t, 65536> sum{};
    std::array<std::int64_t, 65536> hash{}; // XOR of the cells' hash parts
    std::array<bool, 65536> pair{};         // two equal neighbours

    Tables() {
        for (int r = 0; r < 65536; ++r) {
            const Row row = static_cast<Row>(r);
            std::array<int, SIZE> line{};
            for (int i = 0; i < SIZE; ++i) line[i] = valueOf(nibble(row, i));
            left[r] = pack(shifted(line));
            std::array<int, SIZE> reversed{line[3], line[2], line[1], line[0]};
            const Row back = pack(shifted(reversed));
            right[r] = static_cast<Row>((nibble(back, 0) << 12) | (nibble(back, 1) << 8) | (nibble(back, 2) << 4) |
                                        nibble(back, 3));
            std::int64_t h = 0;
            for (int i = 0; i < SIZE; ++i) {
                weightFromLeft[r] += (3 - i) * line[i];
                weightFromRight[r] += i * line[i];
                sum[r] += line[i];
                const auto product = static_cast<std::int32_t>(static_cast<std::uint32_t>(line[i]) * 16777619u);
                h ^= static_cast<std::int64_t>(product);
                if (i + 1 < SIZE && nibble(row, i) == nibble(row, i + 1)) pair[r] = true;
            }
            hash[r] = h;
            up[r] = spread(left[r]);
            down[r] = spread(right[r]);
        }
    }

    // A row's four nibbles as a column: nibble i goes to row i of column 0.
    static Board spread(Row row) {
        Board b = 0;
        for (int i = 0; i < SIZE; ++i) b |= static_cast<Board>(nibble(row, i)) << (16 * i);
        return b;
    }

    static std::array<int, SIZE> shifted(std::array<int, SIZE> line) {
        reference::shiftLine(line);
        return line;
    }
    static Row pack(const std::array<int, SIZE>& line) {
        Row row = 0;
        for (int i = 0; i < SIZE; ++i) {
            // Two 32768s would make 65536; such boards never reach the tables' users.
            const int e = line[i] == 0 ? 0 : std::min(kNibbleMax, std::countr_zero(static_cast<unsigned>(line[i])));
            row = static_cast<Row>(row | (e << (4 * i)));
        }
        return row;
    }
};

const Tables& tables() {
    static const Tables t;
    return t;
}

Row rowAt(Board b, int y) { return static_cast<Row>(b >> (16 * y)); }

// Rows become columns: nibble (x, y) goes to (y, x).
Board transpose(Board x) {
    const Board a1 = x & 0xF0F00F0FF0F00F0FULL;
    const Board a2 = x & 0x0000F0F00000F0F0ULL;
    const Board a3 = x & 0x0F0F00000F0F0000ULL;
    const Board a = a1 | (a2 << 12) | (a3 >> 12);
    const Board b1 = a & 0xFF00FF0000FF00FFULL;
    const Board b2 = a & 0x00FF00FF00000000ULL;
    const Board b3 = a & 0x00000000FF00FF00ULL;
    return b1 | (b2 >> 24) | (b3 << 24);
}

Board shiftRows(Board b, const std::array<Row, 65536>& table) {
    Board out = 0;
    for (int y = 0; y < SIZE; ++y) out |= static_cast<Board>(table[rowAt(b, y)]) << (16 * y);
    return out;
}

// Column x read top down as a 16-bit row.
Row columnAt(Board b, int x) {
    const Board c = (b >> (4 * x)) & 0x000F000F000F000FULL;
    return static_cast<Row>(c | (c >> 12) | (c >> 24) | (c >> 36));
}

Board shiftColumns(Board b, const std::array<Board, 65536>& table) {
    Board out = 0;
    for (int x = 0; x < SIZE; ++x) out |= table[columnAt(b, x)] << (4 * x);
    return out;
}

Board shiftWith(const Tables& t, Board b, int direction) {
    switch (direction) {
    case DirUp: return shiftColumns(b, t.up);
    case DirDown: return shiftColumns(b, t.down);
    case DirLeft: return shiftRows(b, t.left);
    default: return shiftRows(b, t.right);
    }
}

std::int64_t hashWith(const Tables& t, Board b) {
    std::int64_t key = 2166136261LL;
    for (int y = 0; y < SIZE; ++y) key ^= t.hash[rowAt(b, y)];
    return key;
}

constexpr double kProbabilities[2] = {0.9, 0.1};
constexpr int kNewExponents[2] = {1, 2}; // tiles 2 and 4

// The cache of one chance node: value-only keys, as the reference keeps them. A node holds at
// most 15 empty cells x 2 values x 4 directions entries; each search level has one table,
// emptied in O(1) by moving to a new generation.
class NodeCache {
public:
    void reset() { ++generation_; }
    double* find(std::int64_t key) {
        for (std::size_t i = slot(key);; i = (i + 1) & kMask) {
            Slot& s = slots_[i];
            if (s.generation != generation_) return nullptr;
            if (s.key == key) return &s.value;
        }
    }
    void insert(std::int64_t key, double value) {
        std::size_t i = slot(key);
        while (slots_[i].generation == generation_) i = (i + 1) & kMask;
        slots_[i] = {key, value, generation_};
    }

private:
    static constexpr std::size_t kSlots = 256;
    static constexpr std::size_t kMask = kSlots - 1;
    struct Slot {
        std::int64_t key = 0;
        double value = 0;
        std::uint64_t generation = 0;
    };
    static std::size_t slot(std::int64_t key) {
        return static_cast<std::size_t>((static_cast<std::uint64_t>(key) * 0x9E3779B97F4A7C15ULL) >> 56);
    }
    std::array<Slot, kSlots> slots_{};
    std::uint64_t generation_ = 0;
};

// Chance nodes already valued in this decision. A chance node's value depends on its board and
// depth alone (it starts its own cache), so remembering it changes no result.
class Transpositions {
public:
    void reset() { ++generation_; }
    const double* find(Board b, int depth) const {
        const Slot& s = slots_[slot(b, depth)];
        return s.generation == generation_ && s.board == b && s.depth == depth ? &s.value : nullptr;
    }
    // Direct-mapped: a newer node takes the slot of an older one.
    void insert(Board b, int depth, double value) { slots_[slot(b, depth)] = {b, value, generation_, depth}; }

private:
    static constexpr int kBits = 12;
    struct Slot {
        Board board = 0;
        double value = 0;
        std::uint64_t generation = 0;
        int depth = 0;
    };
    static std::size_t slot(Board b, int depth) {
        return static_cast<std::size_t>(
            ((b ^ static_cast<Board>(depth) * 0xD6E8FEB86659FD93ULL) * 0x9E3779B97F4A7C15ULL) >> (64 - kBits));
    }
    std::vector<Slot> slots_ = std::vector<Slot>(std::size_t{1} << kBits);
    std::uint64_t generation_ = 0;
};

// The two corner sums of the heuristic, so a new tile's effect is one multiply each.
struct CornerSums {
    std::int32_t s0 = 0, s1 = 0;
};
CornerSums cornerSums(Board b) {
    const Tables& t = tables();
    CornerSums c;
    for (int y = 0; y < SIZE; ++y) {
        const Row row = rowAt(b, y);
        c.s0 += t.weightFromLeft[row] - y * t.sum[row];
        c.s1 += t.weightFromRight[row] - y * t.sum[row];
    }
    return c;
}

class Search {
public:
    Search() : t_(tables()) {}
    void startDecision() { seen_.reset(); }

    double computerMove(Board b, int depth) {
        if (depth == 1) return lastChance(b);
        if (const double* known = seen_.find(b, depth)) return *known;
        NodeCache& cache = caches_[static_cast<std::size_t>(depth)];
        cache.reset();
        double sum = 0;
        double total = 0;
        for (int cell = 0; cell < SIZE * SIZE; ++cell) {
            if ((b >> (4 * cell)) & 0xF) continue;
            for (int i = 0; i < 2; ++i) {
                const Board next = b | (static_cast<Board>(kNewExponents[i]) << (4 * cell));
                sum += playerMove(next, depth - 1, cache) * kProbabilities[i];
                total += kProbabilities[i];
            }
        }
        const double value = total > 0 ? sum / total : 0;
        seen_.insert(b, depth, value);
        return value;
    }

    double playerMove(Board b, int depth, NodeCache& cache) {
        if (depth == 0) return FastSolver::isMovePossible(b) ? FastSolver::heuristic(b) : 0;
        double best = 0;
        for (int direction = 0; direction < 4; ++direction) {
            const Board moved = shiftWith(t_, b, direction);
            if (moved == b) continue;
            const std::int64_t key = hashWith(t_, moved);
            double value;
            if (const double* hit = cache.find(key)) {
                value = *hit;
            } else {
                value = computerMove(moved, depth - 1);
                cache.insert(key, value);
            }
            best = std::max(best, value);
        }
        return best;
    }

private:
    // The chance node above the leaves, in the same order and arithmetic as the general one:
    // each leaf's heuristic comes from the parent's corner sums plus the new tile.
    double lastChance(Board b) {
        static constexpr int kTileValues[2] = {2, 4};
        const CornerSums c = cornerSums(b);
        int empties = 0;
        for (int cell = 0; cell < SIZE * SIZE; ++cell) empties += ((b >> (4 * cell)) & 0xF) == 0;
        double sum = 0;
        double total = 0;
        for (int cell = 0; cell < SIZE * SIZE; ++cell) {
            if ((b >> (4 * cell)) & 0xF) continue;
            const int x = cell % SIZE;
            const int y = cell / SIZE;
            for (int i = 0; i < 2; ++i) {
                double leaf;
                if (empties == 1 &&
                    !FastSolver::isMovePossible(b | (static_cast<Board>(kNewExponents[i]) << (4 * cell)))) {
                    leaf = 0;
                } else {
                    const int v = kTileValues[i];
                    leaf = std::max(std::abs(c.s0 + (3 - x - y) * v), std::abs(c.s1 + (x - y) * v));
                }
                sum += leaf * kProbabilities[i];
                total += kProbabilities[i];
            }
        }
        return total > 0 ? sum / total : 0;
    }

    static constexpr int kMaxDepth = 2 * 8; // chance-node depths 2d - 1 for search depths up to 8
    const Tables& t_;
    std::array<NodeCache, kMaxDepth> caches_{};
    Transpositions seen_;
};
} // namespace

void FastSolver::warmUp() { bestDirection(Grid{}, 1); }

std::optional<Board> FastSolver::pack(const Grid& grid) {
    Board b = 0;
    for (int x = 0; x < SIZE; ++x)
        for (int y = 0; y < SIZE; ++y) {
            const int v = grid[x][y];
            if (v == 0) continue;
            const auto u = static_cast<unsigned>(v);
            if (v < 0 || !std::has_single_bit(u) || v == 1 || std::countr_zero(u) >= kNibbleMax) return std::nullopt;
            b |= static_cast<Board>(std::countr_zero(u)) << (4 * (4 * y + x));
        }
    return b;
}

Grid FastSolver::unpack(Board b) {
    Grid g{};
    for (int x = 0; x < SIZE; ++x)
        for (int y = 0; y < SIZE; ++y) g[x][y] = valueOf(static_cast<int>((b >> (4 * (4 * y + x))) & 0xF));
    return g;
}

Board FastSolver::shift(Board b, int direction) { return shiftWith(tables(), b, direction); }

bool FastSolver::isMovePossible(Board b) {
    // An empty nibble anywhere.
    Board t = b | (b >> 1);
    t |= t >> 2;
    if ((t & 0x1111111111111111ULL) != 0x1111111111111111ULL) return true;
    const Tables& tab = tables();
    const Board columns = transpose(b);
    for (int y = 0; y < SIZE; ++y)
        if (tab.pair[rowAt(b, y)] || tab.pair[rowAt(columns, y)]) return true;
    return false;
}

int FastSolver::heuristic(Board b) {
    const Tables& t = tables();
    std::int32_t corner0 = 0; // weights 3 - x - y
    std::int32_t corner1 = 0; // weights x - y
    for (int y = 0; y < SIZE; ++y) {
        const Row row = rowAt(b, y);
        corner0 += t.weightFromLeft[row] - y * t.sum[row];
        corner1 += t.weightFromRight[row] - y * t.sum[row];
    }
    return std::max(std::abs(corner0), std::abs(corner1));
}

std::int64_t FastSolver::calcHash(Board b) { return hashWith(tables(), b); }

std::optional<int> FastSolver::bestDirection(const Grid& grid, int depth) {
    if (depth < 1 || depth > 8) return std::nullopt;
    const std::optional<Board> packed = pack(grid);
    if (!packed) return reference::bestDirection(grid, depth);
    static thread_local Search search;
    search.startDecision();
    const Board b = *packed;
    std::optional<int> best;
    double bestScore = 0;
    for (int direction = 0; direction < 4; ++direction) {
        const Board moved = shift(b, direction);
        if (moved == b) continue;
        const double score = search.computerMove(moved, 2 * depth - 1);
        if (bestScore <= score) {
            bestScore = score;
            best = direction;
        }
    }
    return best;
}

} // namespace game::game2048
