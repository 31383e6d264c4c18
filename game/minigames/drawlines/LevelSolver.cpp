/*
 * Finds the solutions of a board by depth-first search and checks given solutions. SolvePuzzle
 * turns away malformed input, then builds a Search whose constructor sets up the position and
 * whose run starts the recursion. In it, dfs picks a line end, makes a move, asks prunedOut
 * whether going deeper can pay off, and takes the move back. All of this works on one shared
 * position, so each change needs its exact undo. A Search is good for one run, as its result only
 * accumulates. CheckSolution shares nothing with the search but IsWellFormed, so it can serve as
 * an independent test of the paths.
 */
#include "game/minigames/drawlines/LevelSolver.hpp"

#include <algorithm>
#include <array>

namespace game::drawlines {

namespace {

// Sizes the fixed arrays of Search. IsWellFormed refuses larger boards, and that is what keeps the
// array indices in range.
constexpr int kMaxSide = 12;
constexpr int kMaxCells = kMaxSide * kMaxSide;

// Depth-first search that always moves the most constrained line end (each line grows from
// both of its dots until the two ends meet), with three prunes checked after every move:
//  - the two ends of every open line can still meet through free cells;
//  - (filled) every free cell has two ways in and out, so it can lie inside some path;
//  - (filled) every region of free cells can be entered and left by one open line.
// The end to move is a function of the position alone and each branch enters a different
// cell, so every solution is found exactly once and the count is exact.
class Search {
public:
    // Expects a puzzle that passed IsWellFormed: dots index owner_ without a bounds check, and the
    // count of free cells assumes that no two dots share a cell.
    Search(const Puzzle& p, bool filled, int maxSolutions, std::uint64_t budget)
        : rows_(p.rows), cols_(p.cols), cells_(p.rows * p.cols), filled_(filled), max_(maxSolutions), budget_(budget) {
        owner_.fill(-1);
        const auto n = p.pairs.size();
        end_.resize(2 * n);
        done_.assign(n, false);
        half_.resize(2 * n);
        for (std::size_t k = 0; k < n; ++k) {
            const auto [a, b] = p.pairs[k];
            owner_[static_cast<std::size_t>(a)] = static_cast<int>(k);
            owner_[static_cast<std::size_t>(b)] = static_cast<int>(k);
            end_[2 * k] = a;
            end_[2 * k + 1] = b;
            half_[2 * k] = {a};
            half_[2 * k + 1] = {b};
        }
        // A 5 by 5 board with 5 pairs starts with 25 - 10 = 15 free cells.
        free_ = cells_ - 2 * static_cast<int>(n);
        for (int c = 0; c < cells_; ++c) {
            const int r = c / cols_, col = c % cols_;
            int count = 0;
            auto add = [&](int rr, int cc) {
                if (rr >= 0 && cc >= 0 && rr < rows_ && cc < cols_)
                    nb_[static_cast<std::size_t>(c)][static_cast<std::size_t>(count++)] = rr * cols_ + cc;
            };
            add(r, col + 1);
            add(r, col - 1);
            add(r - 1, col);
            add(r + 1, col);
            nbCount_[static_cast<std::size_t>(c)] = count;
        }
    }

    // The starting position is pruned too, so a hopeless board can end with 0 nodes. Stopping at
    // the solution limit still counts as finished; only the budget clears that flag.
    SolveResult run() {
        if (!prunedOut()) dfs();
        result_.finished = !outOfBudget_;
        return result_;
    }

private:
    bool isFree(int c) const { return owner_[static_cast<std::size_t>(c)] < 0; }
    // The ends of line k are 2k and 2k + 1, so flipping the lowest bit gives the partner (6
    // becomes 7, 7 becomes 6) and e / 2 gives the line.
    int other(std::size_t e) const { return end_[e ^ 1]; }

    // Stepping onto the partner's cell counts as a move although that cell is taken, because it
    // closes the line.
    int movesOf(std::size_t e) const {
        int m = 0;
        const int h = end_[e];
        for (int i = 0; i < nbCount_[static_cast<std::size_t>(h)]; ++i) {
            const int n = nb_[static_cast<std::size_t>(h)][static_cast<std::size_t>(i)];
            if (isFree(n) || n == other(e)) ++m;
        }
        return m;
    }

    // The open line end with the fewest moves; -1 when every line is done.
    int pickEnd(int& moves) const {
        int best = -1;
        // One more than a cell can have neighbours, so an open end with all 4 moves is still
        // picked, and so is one with none. That leaves -1 to mean that every line is done.
        moves = 5;
        for (std::size_t e = 0; e < end_.size(); ++e) {
            if (done_[e / 2]) continue;
            const int m = movesOf(e);
            if (m < moves) {
                moves = m;
                best = static_cast<int>(e);
                // No moves is a dead end and one move is forced, so looking further gains little.
                // The scan order is fixed, so the choice still depends on the position alone, as
                // the exact count requires.
                if (m <= 1) break;
            }
        }
        return best;
    }

    // True when the position cannot lead to a solution.
    bool prunedOut() {
        // A flood fill numbers the regions of free cells, and the exit test runs on each cell as
        // it is taken off the stack.
        std::array<int, kMaxCells> label;
        label.fill(-1);
        int regions = 0;
        std::array<int, kMaxCells> stack;
        for (int c = 0; c < cells_; ++c) {
            if (!isFree(c) || label[static_cast<std::size_t>(c)] >= 0) continue;
            int top = 0;
            stack[static_cast<std::size_t>(top++)] = c;
            // Labelled when pushed, not when popped, so a cell enters the stack only once and
            // kMaxCells entries are enough.
            label[static_cast<std::size_t>(c)] = regions;
            while (top > 0) {
                const int x = stack[static_cast<std::size_t>(--top)];
                if (filled_ && !enoughExits(x)) return true;
                for (int i = 0; i < nbCount_[static_cast<std::size_t>(x)]; ++i) {
                    const int n = nb_[static_cast<std::size_t>(x)][static_cast<std::size_t>(i)];
                    if (isFree(n) && label[static_cast<std::size_t>(n)] < 0) {
                        label[static_cast<std::size_t>(n)] = regions;
                        stack[static_cast<std::size_t>(top++)] = n;
                    }
                }
            }
            ++regions;
        }
        std::array<bool, kMaxCells> served{};
        for (std::size_t k = 0; k < done_.size(); ++k) {
            if (done_[k]) continue;
            const int a = end_[2 * k], b = end_[2 * k + 1];
            // The regions that end a touches, by neighbour slot. Slots without a free cell keep
            // -1, which cannot match below because a free cell's label is 0 or more.
            std::array<int, 4> ar{-1, -1, -1, -1};
            bool meet = false;
            for (int i = 0; i < nbCount_[static_cast<std::size_t>(a)]; ++i) {
                const int n = nb_[static_cast<std::size_t>(a)][static_cast<std::size_t>(i)];
                // Ends side by side can join at once, so the line stays alive without a common
                // region. That alone does not mark any region as served.
                if (n == b) meet = true;
                if (isFree(n)) ar[static_cast<std::size_t>(i)] = label[static_cast<std::size_t>(n)];
            }
            for (int i = 0; i < nbCount_[static_cast<std::size_t>(b)]; ++i) {
                const int n = nb_[static_cast<std::size_t>(b)][static_cast<std::size_t>(i)];
                if (!isFree(n)) continue;
                const int region = label[static_cast<std::size_t>(n)];
                if (std::find(ar.begin(), ar.end(), region) != ar.end()) {
                    meet = true;
                    served[static_cast<std::size_t>(region)] = true;
                }
            }
            if (!meet) return true;
        }
        // The rest of an open line runs through free cells joined to one another, so it lies in a
        // single region that both of its ends touch. A region without such a line can never be
        // covered.
        if (filled_)
            for (int r = 0; r < regions; ++r)
                if (!served[static_cast<std::size_t>(r)]) return true;
        return false;
    }

    // A free cell needs a way in and a way out: two free neighbours, one free neighbour and an
    // open end, or the two ends of one open line (the ends of two different lines cannot both
    // run through it).
    bool enoughExits(int c) const {
        int freeCount = 0;
        int ends[4];
        int endCount = 0;
        for (int i = 0; i < nbCount_[static_cast<std::size_t>(c)]; ++i) {
            const int n = nb_[static_cast<std::size_t>(c)][static_cast<std::size_t>(i)];
            const int k = owner_[static_cast<std::size_t>(n)];
            if (k < 0) {
                ++freeCount;
                continue;
            }
            const auto ku = static_cast<std::size_t>(k);
            // Only the current ends of open lines offer a way through. The body of a line and the
            // ends of a finished one are walls.
            if (!done_[ku] && (end_[2 * ku] == n || end_[2 * ku + 1] == n)) ends[endCount++] = k;
        }
        if (freeCount >= 2 || (freeCount == 1 && endCount >= 1)) return true;
        for (int i = 0; i < endCount; ++i)
            for (int j = i + 1; j < endCount; ++j)
                if (ends[i] == ends[j]) return true;
        return false;
    }

    // Joins the two halves of each line, the second one reversed, so that the path runs from first
    // dot to second: on a board 5 wide, halves {0, 1} and {7, 2} give 0, 1, 2, 7.
    void record() {
        std::vector<std::vector<int>> paths(done_.size());
        for (std::size_t k = 0; k < done_.size(); ++k) {
            paths[k] = half_[2 * k];
            paths[k].insert(paths[k].end(), half_[2 * k + 1].rbegin(), half_[2 * k + 1].rend());
        }
        // The first solution is copied before the next line moves the paths away, so the order of
        // these two lines matters.
        if (++result_.solutions == 1) result_.paths = paths;
        result_.found.push_back(std::move(paths));
    }

    // Leaves the position exactly as it found it, also when it stops early: the return after a
    // recursive call comes after the undo, and the budget return comes before the move is made.
    void dfs() {
        int moves = 0;
        const int picked = pickEnd(moves);
        if (picked < 0) {
            if (!filled_ || free_ == 0) record();
            return;
        }
        if (moves == 0) return;
        const auto e = static_cast<std::size_t>(picked);
        const auto k = e / 2;
        const int h = end_[e];
        for (int i = 0; i < nbCount_[static_cast<std::size_t>(h)]; ++i) {
            const int n = nb_[static_cast<std::size_t>(h)][static_cast<std::size_t>(i)];
            const bool join = n == other(e);
            if (!join && !isFree(n)) continue;
            // Tested before the move, so a budget of 1000 allows exactly 1000 moves and the
            // attempt at another sets the flag, which then unwinds all levels.
            if (budget_ != 0 && result_.nodes >= budget_) {
                outOfBudget_ = true;
                return;
            }
            ++result_.nodes;
            if (join) {
                // A join takes no new cell: both ends already belong to the line, so done_ is all
                // there is to set and to undo.
                done_[k] = true;
            } else {
                owner_[static_cast<std::size_t>(n)] = static_cast<int>(k);
                end_[e] = n;
                half_[e].push_back(n);
                --free_;
            }
            if (!prunedOut()) dfs();
            if (join) {
                done_[k] = false;
            } else {
                owner_[static_cast<std::size_t>(n)] = -1;
                end_[e] = h;
                half_[e].pop_back();
                ++free_;
            }
            if (result_.solutions >= max_ || outOfBudget_) return;
        }
    }

    int rows_, cols_, cells_;
    bool filled_;
    int max_;
    std::uint64_t budget_;
    bool outOfBudget_ = false;
    int free_ = 0;
    std::array<int, kMaxCells> owner_{};
    std::array<std::array<int, 4>, kMaxCells> nb_{};
    std::array<int, kMaxCells> nbCount_{};
    std::vector<int> end_; // 2k: the end grown from the first dot, 2k+1: from the second
    std::vector<bool> done_;
    std::vector<std::vector<int>> half_;
    SolveResult result_;
};

// Returns false so that a check can give its reason and reject in one statement; callers that want
// no reason pass null.
bool fail(std::string* why, std::string text) {
    if (why) *why = std::move(text);
    return false;
}

} // namespace

// The size comes first because the vector and the bounds test below rely on rows * cols being
// small and positive. A pair whose two dots share a cell fails as well, on its second dot.
bool IsWellFormed(const Puzzle& p, std::string* why) {
    if (p.rows < 1 || p.cols < 1 || p.rows > kMaxSide || p.cols > kMaxSide) return fail(why, "size out of range");
    if (p.pairs.empty()) return fail(why, "no pairs");
    std::vector<bool> seen(static_cast<std::size_t>(p.rows * p.cols), false);
    for (const auto& [a, b] : p.pairs)
        for (int c : {a, b}) {
            if (c < 0 || c >= p.rows * p.cols) return fail(why, "dot outside the grid");
            if (seen[static_cast<std::size_t>(c)]) return fail(why, "two dots on cell " + std::to_string(c));
            seen[static_cast<std::size_t>(c)] = true;
        }
    return true;
}

// Rejected input gives the default result, 0 solutions and finished, which looks the same as an
// unsolvable board. Call IsWellFormed to tell the two apart.
SolveResult SolvePuzzle(const Puzzle& puzzle, bool filled, int maxSolutions, std::uint64_t nodeBudget) {
    if (!IsWellFormed(puzzle) || maxSolutions < 1) return {};
    return Search(puzzle, filled, maxSolutions, nodeBudget).run();
}

// Stops at the first broken rule and writes `why` only then; on success the string keeps its old
// content.
bool CheckSolution(const Puzzle& p, const std::vector<std::vector<int>>& paths, bool filled, std::string* why) {
    if (!IsWellFormed(p, why)) return false;
    if (paths.size() != p.pairs.size()) return fail(why, "one path per pair expected");
    std::vector<bool> used(static_cast<std::size_t>(p.rows * p.cols), false);
    std::size_t covered = 0;
    for (std::size_t k = 0; k < paths.size(); ++k) {
        const auto& path = paths[k];
        // Direction counts: a path that runs from the second dot to the first is refused.
        if (path.size() < 2 || path.front() != p.pairs[k].first || path.back() != p.pairs[k].second)
            return fail(why, "path " + std::to_string(k + 1) + " does not join its dots");
        for (std::size_t i = 0; i < path.size(); ++i) {
            const int c = path[i];
            if (c < 0 || c >= p.rows * p.cols) return fail(why, "path leaves the grid");
            if (used[static_cast<std::size_t>(c)]) return fail(why, "cell " + std::to_string(c) + " used twice");
            used[static_cast<std::size_t>(c)] = true;
            ++covered;
            if (i == 0) continue;
            const int prev = path[i - 1];
            // Rows and columns are compared separately because indices alone mislead: on a board 5
            // wide, cells 4 and 5 follow each other, but dr = 1 and dc = 4 add up to 5, a jump.
            const int dr = std::abs(c / p.cols - prev / p.cols), dc = std::abs(c % p.cols - prev % p.cols);
            if (dr + dc != 1) return fail(why, "path " + std::to_string(k + 1) + " jumps");
        }
        // Dots of other pairs may not lie on this path.
        for (std::size_t j = 1; j + 1 < path.size(); ++j)
            for (const auto& [a, b] : p.pairs)
                if (path[j] == a || path[j] == b) return fail(why, "path runs over a dot");
    }
    // No cell was counted twice, so an equal count means that the whole grid is covered.
    if (filled && covered != used.size()) return fail(why, "cells left empty");
    return true;
}

} // namespace game::drawlines
