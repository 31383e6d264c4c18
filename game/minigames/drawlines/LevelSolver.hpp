#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace game::drawlines {

// A board to solve: its size and the two dot cells (row-major indices) of every pair.
struct Puzzle {
    int rows = 0;
    int cols = 0;
    std::vector<std::pair<int, int>> pairs;
};

struct SolveResult {
    int solutions = 0;    // found, at most the limit asked for ("2" then means "2 or more")
    bool finished = true; // false when the node budget ran out before the search ended
    std::uint64_t nodes = 0;
    // The first solution: per pair, the cells from its first dot to its second.
    std::vector<std::vector<int>> paths;
    // Every solution found, in the order found (the first is `paths`).
    std::vector<std::vector<std::vector<int>>> found;
};

// Searches the ways to connect every pair with lines through neighbouring cells that never
// share a cell. With `filled`, only solutions that cover every cell count. Stops after
// `maxSolutions`, or after `nodeBudget` moves when that is not 0.
SolveResult SolvePuzzle(const Puzzle& puzzle, bool filled, int maxSolutions, std::uint64_t nodeBudget = 0);

// Checks a solution on its own terms: every path runs from its pair's first dot to the second
// through neighbours, no cell is used twice, and with `filled` every cell is covered.
bool CheckSolution(const Puzzle& puzzle, const std::vector<std::vector<int>>& paths, bool filled,
                   std::string* why = nullptr);

// Whether the puzzle is well formed: a size of 1 to 12 on each side, dots inside, no cell twice.
bool IsWellFormed(const Puzzle& puzzle, std::string* why = nullptr);

} // namespace game::drawlines
