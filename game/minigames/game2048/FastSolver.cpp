#include "game/minigames/game2048/FastSolver.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "game/minigames/game2048/Solver.hpp"

namespace game::game2048 {

namespace {
using Board = FastSolver::Board;
using Row = std::uint16_t;

constexpr int kNibbleMax = 15;
constexpr int kCells = SIZE * SIZE;
constexpr Board kLowNibbles = 0x1111111111111111ULL;
constexpr Board kColumnMask = 0x000F000F000F000FULL;
constexpr double kProbabilities[2] = {0.9, 0.1};
constexpr int kNewExponents[2] = {1, 2}; // tiles 2 and 4
constexpr int kNewValues[2] = {2, 4};
constexpr int kMaxChildren = 2 * kCells;
constexpr int kMaxKeys = 4 * kMaxChildren;

int nibble(Row row, int i) { return (row >> (4 * i)) & 0xF; }
int valueOf(int exponent) { return exponent == 0 ? 0 : 1 << exponent; }

// A cell's part of the cache key. The key is a 64-bit XOR of these parts sign-extended from 32
// bits, so its upper half always repeats bit 31 and the 32-bit XOR alone tells keys apart.
std::uint32_t keyPart(int value) { return static_cast<std::uint32_t>(value) * 16777619u; }
constexpr std::int64_t kKeySeed = 2166136261LL;

// What a row (or a column read top down) becomes when shifted, and how the shift changes the
// cache key: the XOR of the key parts before and after.
struct LineMove {
    Row left = 0;
    Row right = 0;
    std::uint32_t keyLeft = 0;
    std::uint32_t keyRight = 0;
};

// A row's share of the heuristic's two corner sums and of the cache key.
struct LineWeights {
    std::int32_t fromLeft = 0;  // sum of (3 - x) * value
    std::int32_t fromRight = 0; // sum of x * value
    std::int32_t sum = 0;
    std::uint32_t key = 0;
};

// Every table is filled from the reference rules, so the two cannot drift apart.
struct Tables {
    std::array<LineMove, 65536> moves{};
    std::array<LineWeights, 65536> weights{};
    std::array<bool, 65536> pair{}; // two equal neighbours
    // The reference's running total of probabilities for a chance node with e empty cells.
    std::array<double, kCells + 1> totals{};

    Tables() {
        for (int r = 0; r < 65536; ++r) {
            const Row row = static_cast<Row>(r);
            std::array<int, SIZE> line{};
            for (int i = 0; i < SIZE; ++i) line[i] = valueOf(nibble(row, i));
            LineWeights& w = weights[r];
            for (int i = 0; i < SIZE; ++i) {
                w.fromLeft += (3 - i) * line[i];
                w.fromRight += i * line[i];
                w.sum += line[i];
                w.key ^= keyPart(line[i]);
                if (i + 1 < SIZE && nibble(row, i) == nibble(row, i + 1)) pair[r] = true;
            }
            LineMove& m = moves[r];
            m.left = pack(shifted(line));
            const Row back = pack(shifted({line[3], line[2], line[1], line[0]}));
            m.right = static_cast<Row>((nibble(back, 0) << 12) | (nibble(back, 1) << 8) | (nibble(back, 2) << 4) |
                                       nibble(back, 3));
        }
        // The keys of shifted rows need every row's own key first.
        for (LineMove& m : moves) {
            const auto r = static_cast<std::size_t>(&m - moves.data());
            m.keyLeft = weights[r].key ^ weights[m.left].key;
            m.keyRight = weights[r].key ^ weights[m.right].key;
        }
        double total = 0;
        for (int e = 1; e <= kCells; ++e) {
            for (double p : kProbabilities) total += p;
            totals[e] = total;
        }
    }

    static std::array<int, SIZE> shifted(std::array<int, SIZE> line) {
        reference::shiftLine(line);
        return line;
    }
    static Row pack(const std::array<int, SIZE>& line) {
        Row row = 0;
        for (int i = 0; i < SIZE; ++i) {
            // Two 32768s would make 65536; bestDirection keeps boards that could get there away.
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

// The board's sums under the two weight matrices: 3 - x - y (from the top-left corner) and x - y.
std::pair<std::int32_t, std::int32_t> cornerSums(const Tables& t, Board b) {
    std::int32_t fromLeft = 0, fromRight = 0;
    for (int y = 0; y < SIZE; ++y) {
        const LineWeights& w = t.weights[rowAt(b, y)];
        fromLeft += w.fromLeft - y * w.sum;
        fromRight += w.fromRight - y * w.sum;
    }
    return {fromLeft, fromRight};
}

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

// A row's four nibbles as column 0: nibble i goes to row i.
Board spread(Row row) {
    const Board r = row;
    return (r & 0xF) | ((r & 0xF0) << 12) | ((r & 0xF00) << 24) | ((r & 0xF000) << 36);
}

// One bit (the lowest of the nibble) per empty cell.
Board emptyCells(Board b) { return ~(b | (b >> 1) | (b >> 2) | (b >> 3)) & kLowNibbles; }

bool hasPair(const Tables& t, Board b) {
    const Board columns = transpose(b);
    for (int y = 0; y < SIZE; ++y)
        if (t.pair[rowAt(b, y)] || t.pair[rowAt(columns, y)]) return true;
    return false;
}

std::uint32_t keyOf(const Tables& t, Board b) {
    std::uint32_t key = 0;
    for (int y = 0; y < SIZE; ++y) key ^= t.weights[rowAt(b, y)].key;
    return key;
}

Board shiftWith(const Tables& t, Board b, int direction) {
    Board out = 0;
    if (direction == DirLeft || direction == DirRight) {
        for (int y = 0; y < SIZE; ++y) {
            const LineMove& m = t.moves[rowAt(b, y)];
            out |= static_cast<Board>(direction == DirLeft ? m.left : m.right) << (16 * y);
        }
    } else {
        const Board columns = transpose(b);
        for (int x = 0; x < SIZE; ++x) {
            const LineMove& m = t.moves[rowAt(columns, x)];
            out |= spread(direction == DirUp ? m.left : m.right) << (4 * x);
        }
    }
    return out;
}

// A new tile's weights in the heuristic's two corner sums, for a 2 and a 4 in each cell. Sums of
// small integers, so in double they are exact and round nowhere.
struct CellWeights {
    double corner0[2]; // (3 - x - y) * tile
    double corner1[2]; // (x - y) * tile
};
constexpr std::array<CellWeights, kCells> kCellWeights = [] {
    std::array<CellWeights, kCells> w{};
    for (int cell = 0; cell < kCells; ++cell) {
        const int x = cell % SIZE;
        const int y = cell / SIZE;
        for (int i = 0; i < 2; ++i) {
            w[static_cast<std::size_t>(cell)].corner0[i] = (3 - x - y) * kNewValues[i];
            w[static_cast<std::size_t>(cell)].corner1[i] = (x - y) * kNewValues[i];
        }
    }
    return w;
}();

// One chance node of the search: a new tile (2 or 4) in each empty cell, and for each such child
// the player's four moves. The reference keys the moves' results by tile values alone and
// searches only the first board of each key in the node; this finds those boards in the same
// order and remembers which key each move of each child had, so the values can be combined
// later in the reference's order and every sum rounds as it does there.
class ChanceNode {
public:
    static constexpr std::uint8_t kNoMove = kMaxKeys; // a move that changes nothing

    ChanceNode(const Tables& t, Board b) : t_(t) {
        const Board transposed = transpose(b);
        for (int k = 0; k < SIZE; ++k) {
            rows_[k] = rowAt(b, k);
            columns_[k] = rowAt(transposed, k);
            key_ ^= t.weights[rows_[k]].key;
        }
        moved_[DirUp] = transpose(prepare<DirUp>());
        moved_[DirRight] = prepare<DirRight>();
        moved_[DirDown] = transpose(prepare<DirDown>());
        moved_[DirLeft] = prepare<DirLeft>();

        const std::uint32_t keyWithTwo = key_ ^ keyPart(kNewValues[0]);
        const std::uint32_t keyWithFour = key_ ^ keyPart(kNewValues[1]);
        for (Board empties = emptyCells(b); empties != 0; empties &= empties - 1) {
            const int cell = std::countr_zero(empties) / 4;
            const int x = cell % SIZE;
            const int y = cell / SIZE;
            addChild(static_cast<Row>(rows_[y] | (kNewExponents[0] << (4 * x))),
                     static_cast<Row>(columns_[x] | (kNewExponents[0] << (4 * y))), x, y, keyWithTwo);
            addChild(static_cast<Row>(rows_[y] | (kNewExponents[1] << (4 * x))),
                     static_cast<Row>(columns_[x] | (kNewExponents[1] << (4 * y))), x, y, keyWithFour);
        }
    }

    // The boards to search, one per key, in the reference's order.
    int boardCount() const { return keyCount_; }
    const Board* boards() const { return boards_.data(); }

    // The node's value from the searched boards' values; values[kNoMove] must be 0.
    double combine(const double* values) const {
        double sum = 0;
        for (int c = 0; c < children_; c += 2) {
            sum += bestOf(values, c) * kProbabilities[0];
            sum += bestOf(values, c + 1) * kProbabilities[1];
        }
        return children_ > 0 ? sum / t_.totals[static_cast<std::size_t>(children_ / 2)] : 0;
    }

private:
    static constexpr bool vertical(int d) { return d == DirUp || d == DirDown; }
    static constexpr bool towardStart(int d) { return d == DirUp || d == DirLeft; }

    // What shifting toward D does to every line; a child differs from its parent in one line.
    // Returns the shifted lines as rows (columns come back transposed).
    template <int D>
    Board prepare() {
        Board moved = 0;
        std::uint32_t keyChange = 0;
        unsigned changed = 0;
        for (int k = 0; k < SIZE; ++k) {
            const Row line = vertical(D) ? columns_[k] : rows_[k];
            const LineMove& m = t_.moves[line];
            const Row after = towardStart(D) ? m.left : m.right;
            moved |= static_cast<Board>(after) << (16 * k);
            keyChange ^= towardStart(D) ? m.keyLeft : m.keyRight;
            changed |= static_cast<unsigned>(after != line) << k;
        }
        for (int k = 0; k < SIZE; ++k) {
            const LineMove& m = t_.moves[vertical(D) ? columns_[k] : rows_[k]];
            othersKey_[D][k] = keyChange ^ (towardStart(D) ? m.keyLeft : m.keyRight);
            othersChange_[D][k] = (changed & ~(1u << k)) != 0;
        }
        return moved;
    }

    void addChild(Row row, Row column, int x, int y, std::uint32_t childKey) {
        const LineMove& rowMove = t_.moves[row];
        const LineMove& columnMove = t_.moves[column];
        std::array<std::uint8_t, 4>& slots = childSlots_[static_cast<std::size_t>(children_++)];
        slots[DirUp] = slotFor<DirUp>(columnMove, column, x, childKey);
        slots[DirRight] = slotFor<DirRight>(rowMove, row, y, childKey);
        slots[DirDown] = slotFor<DirDown>(columnMove, column, x, childKey);
        slots[DirLeft] = slotFor<DirLeft>(rowMove, row, y, childKey);
    }

    // The key slot of one child's move toward D; the child's tile is in line k, now `line`.
    template <int D>
    std::uint8_t slotFor(const LineMove& m, Row line, int k, std::uint32_t childKey) {
        const Row after = towardStart(D) ? m.left : m.right;
        // Whether the move changes anything decides only at the end, without a jump: it cannot
        // be predicted from one child to the next. A move that changes nothing has its child's
        // key, which the moves that merge nothing share, so it is mostly found below.
        const bool changes = (after != line) | othersChange_[D][k]; // no short cut: no jump
        const std::uint32_t movedKey = childKey ^ othersKey_[D][k] ^ (towardStart(D) ? m.keyLeft : m.keyRight);
        // Open addressing over the few keys of this node; index_ holds slot + 1, 0 when free.
        std::size_t h = (movedKey * 0x9E3779B1u) >> 24;
        for (; index_[h] != 0; h = (h + 1) & 0xFF)
            if (keys_[index_[h] - 1u] == movedKey) return changes ? static_cast<std::uint8_t>(index_[h] - 1u) : kNoMove;
        if (!changes) return kNoMove;
        const auto slot = static_cast<std::size_t>(keyCount_++);
        index_[h] = static_cast<std::uint8_t>(slot + 1);
        keys_[slot] = movedKey;
        const Board all = moved_[D];
        boards_[slot] = vertical(D) ? (all & ~(kColumnMask << (4 * k))) | (spread(after) << (4 * k))
                                    : (all & ~(Board{0xFFFF} << (16 * k))) | (static_cast<Board>(after) << (16 * k));
        return static_cast<std::uint8_t>(slot);
    }

    double bestOf(const double* values, int child) const {
        const std::array<std::uint8_t, 4>& slots = childSlots_[static_cast<std::size_t>(child)];
        return std::max(std::max(values[slots[0]], values[slots[1]]), std::max(values[slots[2]], values[slots[3]]));
    }

    const Tables& t_;
    std::array<Row, SIZE> rows_{};
    std::array<Row, SIZE> columns_{};
    std::uint32_t key_ = 0;
    std::array<Board, 4> moved_{};                               // the whole board shifted, per direction
    std::array<std::array<std::uint32_t, SIZE>, 4> othersKey_{}; // the key change of the other lines
    std::array<std::array<bool, SIZE>, 4> othersChange_{};       // whether any other line moves
    std::array<std::uint8_t, 256> index_{};
    std::array<std::uint32_t, kMaxKeys> keys_;
    std::array<Board, kMaxKeys> boards_;
    int keyCount_ = 0;
    std::array<std::array<std::uint8_t, 4>, kMaxChildren> childSlots_;
    int children_ = 0;
};

// The expectimax of the reference, node for node, on packed boards.
class Search {
public:
    explicit Search(const Tables& t) : t_(t) {}

    double chance(Board b, int depth) {
        std::array<double, kMaxKeys + 1> values;
        if (depth <= 1) {
            lastChances(&b, values.data(), 1);
            return values[0];
        }
        const ChanceNode node(t_, b);
        if (depth == 3) {
            lastChances(node.boards(), values.data(), node.boardCount());
        } else {
            for (int s = 0; s < node.boardCount(); ++s)
                values[static_cast<std::size_t>(s)] = chance(node.boards()[s], depth - 2);
        }
        values[ChanceNode::kNoMove] = 0;
        return node.combine(values.data());
    }

private:
    // The chance nodes just above the leaves. A leaf's heuristic is the parent's corner sums plus
    // the new tile, so each leaf is a multiply and an add; the sums keep the reference's order.
    void lastChances(const Board* boards, double* values, int count) const {
        for (int n = 0; n < count; ++n) {
            const Board b = boards[n];
            const auto [s0, s1] = cornerSums(t_, b);
            const Board empties = emptyCells(b);
            if (empties == 0) {
                values[n] = 0;
                continue;
            }
            if ((empties & (empties - 1)) == 0) {
                values[n] = lastCell(b, std::countr_zero(empties), s0, s1);
                continue;
            }
            double sum = 0;
            int emptyCount = 0;
            const double corner0 = s0;
            const double corner1 = s1;
            for (Board e = empties; e != 0; e &= e - 1) {
                const CellWeights& w = kCellWeights[static_cast<std::size_t>(std::countr_zero(e) / 4)];
                const double two = std::max(std::fabs(corner0 + w.corner0[0]), std::fabs(corner1 + w.corner1[0]));
                const double four = std::max(std::fabs(corner0 + w.corner0[1]), std::fabs(corner1 + w.corner1[1]));
                sum += two * kProbabilities[0];
                sum += four * kProbabilities[1];
                ++emptyCount;
            }
            values[n] = sum / t_.totals[static_cast<std::size_t>(emptyCount)];
        }
    }

    // A node with one empty cell: its leaves are full boards, worth nothing once no move is left.
    double lastCell(Board b, int shiftBits, std::int32_t s0, std::int32_t s1) const {
        const int cell = shiftBits / 4;
        const int x = cell % SIZE;
        const int y = cell / SIZE;
        double sum = 0;
        for (int i = 0; i < 2; ++i) {
            const int v = kNewValues[i];
            int leaf = std::max(std::abs(s0 + (3 - x - y) * v), std::abs(s1 + (x - y) * v));
            if (!hasPair(t_, b | (static_cast<Board>(kNewExponents[i]) << shiftBits))) leaf = 0;
            sum += leaf * kProbabilities[i];
        }
        return sum / t_.totals[1];
    }

    const Tables& t_;
};
} // namespace

void FastSolver::warmUp() { tables(); }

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

bool FastSolver::isMovePossible(Board b) { return emptyCells(b) != 0 || hasPair(tables(), b); }

int FastSolver::heuristic(Board b) {
    const Tables& t = tables();
    const auto [corner0, corner1] = cornerSums(t, b);
    return std::max(std::abs(corner0), std::abs(corner1));
}

std::int64_t FastSolver::calcHash(Board b) {
    return kKeySeed ^ static_cast<std::int64_t>(static_cast<std::int32_t>(keyOf(tables(), b)));
}

double FastSolver::chanceValue(Board board, int depth) { return Search(tables()).chance(board, depth); }

std::optional<int> FastSolver::bestDirection(const Grid& grid, int depth) {
    if (depth < 1) return std::nullopt;
    const std::optional<Board> packed = pack(grid);
    // Two 32768s merging would need a fifth bit; the search adds at most a 4 per level, so only
    // boards whose tiles sum that close to 65536 could get there. The reference takes those.
    int tileSum = 0;
    for (const auto& column : grid)
        for (int v : column) tileSum += v;
    if (!packed || tileSum + 4 * depth >= 65536) return reference::bestDirection(grid, depth);
    const Board b = *packed;
    std::optional<int> best;
    double bestScore = 0;
    for (int direction = 0; direction < 4; ++direction) {
        const Board moved = shift(b, direction);
        if (moved == b) continue;
        const double score = chanceValue(moved, 2 * depth - 1);
        if (bestScore <= score) {
            bestScore = score;
            best = direction;
        }
    }
    return best;
}

} // namespace game::game2048
