// Makes the draw-lines levels: random boards filled with paths, kept only when the solver
// proves that exactly one way fills every cell. Writes the C++ content file the game ships.
//
//   drawlines_levelgen [--seed N] [--out FILE]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "game/minigames/drawlines/LevelSolver.hpp"

using game::drawlines::Puzzle;
using game::drawlines::SolvePuzzle;

namespace {

// Builds puzzles backwards: cover lays a finished answer on a Board, and makeLevel keeps only the
// ends of its paths as pairs and asks SolvePuzzle whether another filling exists. If one does,
// splitAt cuts a path to rule it out and the puzzle is solved again. main collects the levels
// mission by mission, sorts them and writes them out as C++ text. One random generator runs
// through all of it, so adding, removing or reordering a draw changes every level made after it,
// even with the same seed.
struct MissionPlan {
    const char* title;
    unsigned color;
    int side;
    float seconds;
    int minPairs, maxPairs;
    int levels;
};

// Bigger boards and longer, fewer lines make a mission harder; within a mission the levels
// are ordered by how much searching the solver needed.
const MissionPlan kPlans[] = {
    {"Puppy Steps", 0xE4622F, 5, 20, 4, 6, 10},
    {"Garden Paths", 0x2A9D8F, 7, 40, 5, 8, 10},
    {"Park Maze", 0x4A90C8, 9, 60, 7, 12, 10},
    {"Big City", 0x8E5BB5, 12, 90, 12, 20, 10},
};

// Cells are numbered row by row from 0, so row 2, column 3 on a 5 wide board is cell 13. owner
// holds an index into paths, or -1 while the cell is free, and the two must be changed together.
struct Board {
    int rows, cols;
    std::vector<int> owner;
    std::vector<std::vector<int>> paths;
    int cell(int r, int c) const { return r * cols + c; }
    std::vector<int> neighbours(int x) const {
        std::vector<int> out;
        const int r = x / cols, c = x % cols;
        if (c + 1 < cols) out.push_back(cell(r, c + 1));
        if (c > 0) out.push_back(cell(r, c - 1));
        if (r > 0) out.push_back(cell(r - 1, c));
        if (r + 1 < rows) out.push_back(cell(r + 1, c));
        return out;
    }
    int freeNeighbours(int x) const {
        int n = 0;
        for (int y : neighbours(x)) n += owner[static_cast<std::size_t>(y)] < 0;
        return n;
    }
    // Compares rows and columns because numbers alone mislead: on a 5 wide board cells 4 and 5
    // follow each other but lie at opposite ends of two rows.
    bool adjacent(int a, int b) const {
        const int dr = std::abs(a / cols - b / cols), dc = std::abs(a % cols - b % cols);
        return dr + dc == 1;
    }
};

// Tries to join a short fragment onto the end of a neighbouring path.
bool attach(Board& b, std::vector<int> fragment) {
    // The second pass tries the fragment reversed. On a 5 wide board, 14, 9 fits neither end of
    // the path 7, 8, but turned round it extends it to 7, 8, 9, 14.
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t k = 0; k < b.paths.size(); ++k) {
            auto& p = b.paths[k];
            if (b.adjacent(p.back(), fragment.front())) {
                p.insert(p.end(), fragment.begin(), fragment.end());
            } else if (b.adjacent(p.front(), fragment.back())) {
                p.insert(p.begin(), fragment.begin(), fragment.end());
            } else {
                continue;
            }
            for (int x : fragment) b.owner[static_cast<std::size_t>(x)] = static_cast<int>(k);
            return true;
        }
        std::reverse(fragment.begin(), fragment.end());
    }
    return false;
}

// Covers the board with random snaking paths; false when the cover came out badly.
bool cover(Board& b, std::mt19937& rng, int wantedPairs) {
    const int cells = b.rows * b.cols;
    b.owner.assign(static_cast<std::size_t>(cells), -1);
    b.paths.clear();
    // wantedPairs only steers the path length; makeLevel checks the real count. 25 cells for 5
    // pairs average 5, which gives lengths from 3 to 7.
    const int average = cells / wantedPairs;
    std::uniform_int_distribution<int> length(std::max(3, average / 2), std::max(4, average * 3 / 2));
    std::uniform_real_distribution<float> chance(0, 1);
    for (;;) {
        // Start in the tightest free corner, so no cell is left cut off.
        int start = -1, bestFree = 5;
        std::vector<int> order(static_cast<std::size_t>(cells));
        for (int i = 0; i < cells; ++i) order[static_cast<std::size_t>(i)] = i;
        std::shuffle(order.begin(), order.end(), rng);
        for (int x : order) {
            if (b.owner[static_cast<std::size_t>(x)] >= 0) continue;
            const int f = b.freeNeighbours(x);
            // bestFree starts above the four neighbours a cell can have, so any free cell beats
            // it. The strict test keeps the first of equals, and the shuffle makes that a random
            // one.
            if (f < bestFree) bestFree = f, start = x;
        }
        if (start < 0) break;
        std::vector<int> path{start};
        b.owner[static_cast<std::size_t>(start)] = static_cast<int>(b.paths.size());
        const int want = length(rng);
        while (static_cast<int>(path.size()) < want) {
            std::vector<int> next;
            // A path that runs beside itself leaves room for a shortcut; keep clear of it.
            for (int y : b.neighbours(path.back())) {
                if (b.owner[static_cast<std::size_t>(y)] >= 0) continue;
                bool touches = false;
                // Only this path's earlier cells count, not other paths. After 0, 1, 6 on a 5 wide
                // board, cell 5 is refused because it also lies beside 0.
                for (int z : b.neighbours(y))
                    touches |= z != path.back() && std::find(path.begin(), path.end(), z) != path.end();
                if (!touches) next.push_back(y);
            }
            if (next.empty()) break;
            std::shuffle(next.begin(), next.end(), rng);
            int pick = next.front();
            // Three times in four the step goes to the neighbour with the fewest free cells around
            // it, which uses up tight spots early. Otherwise the random pick stands.
            if (chance(rng) < 0.75f)
                for (int y : next)
                    if (b.freeNeighbours(y) < b.freeNeighbours(pick)) pick = y;
            b.owner[static_cast<std::size_t>(pick)] = static_cast<int>(b.paths.size());
            path.push_back(pick);
        }
        // One or two cells are too short for a path of their own. They were marked with the index
        // the next path will take, so they are released and joined to an existing path, or the
        // whole cover is given up.
        if (path.size() < 3) {
            for (int x : path) b.owner[static_cast<std::size_t>(x)] = -1;
            if (!attach(b, path)) return false;
            continue;
        }
        b.paths.push_back(std::move(path));
    }
    return true;
}

// A finished level with the solver's node count, which main uses as its measure of difficulty.
struct Made {
    Puzzle puzzle;
    std::uint64_t nodes;
};

// Splits the path through `cell` so that the cell becomes a dot; false when both halves
// would be too short to be worth a pair.
bool splitAt(std::vector<std::vector<int>>& paths, int cell) {
    for (auto& path : paths) {
        const auto it = std::find(path.begin(), path.end(), cell);
        if (it == path.end()) continue;
        const auto i = static_cast<std::size_t>(it - path.begin());
        // Cut after the cell or before it, whichever leaves both halves at least 2 long.
        for (const std::size_t cut : {i + 1, i}) {
            // In a path of 5, the cell at index 2 is cut after, leaving 3 and 2, while index 3 is
            // cut before, leaving the same. The end cells, already dots, fit neither cut.
            if (cut < 2 || path.size() - cut < 2) continue;
            std::vector<int> tail(path.begin() + static_cast<std::ptrdiff_t>(cut), path.end());
            path.resize(cut);
            // Growing paths may move its elements, which leaves path and the loop's iterators
            // invalid, so the function must return at once.
            paths.push_back(std::move(tail));
            return true;
        }
        return false;
    }
    return false;
}

// Owner of every cell in a solution.
std::vector<int> owners(int cells, const std::vector<std::vector<int>>& paths) {
    // Cells on no path stay -1. Comparing two results makes sense only if index k stands for the
    // same pair in both.
    std::vector<int> o(static_cast<std::size_t>(cells), -1);
    for (std::size_t k = 0; k < paths.size(); ++k)
        for (int x : paths[k]) o[static_cast<std::size_t>(x)] = static_cast<int>(k);
    return o;
}

// Writes out only on success. Each attempt starts from a fresh cover, since a board that fails is
// dropped rather than repaired.
bool makeLevel(const MissionPlan& plan, std::mt19937& rng, Made& out) {
    std::uniform_int_distribution<int> pairs(plan.minPairs, plan.maxPairs);
    const int cells = plan.side * plan.side;
    for (int attempt = 0; attempt < 20000; ++attempt) {
        Board b{plan.side, plan.side, {}, {}};
        if (!cover(b, rng, pairs(rng))) continue;
        // While another filling exists, pin the answer down where the two differ by turning
        // one differing cell into a dot.
        std::vector<std::vector<int>> paths = b.paths;
        for (;;) {
            // Each split adds one pair, so this bound also ends the loop.
            if (static_cast<int>(paths.size()) > plan.maxPairs) break;
            Puzzle p{plan.side, plan.side, {}};
            // Pair k comes from path k, which keeps the owner numbers comparable below. Paths have
            // at least 2 cells, so the two dots differ.
            for (const auto& path : paths) p.pairs.emplace_back(path.front(), path.back());
            const auto result = SolvePuzzle(p, true, 2, 20000);
            // A search that did not finish cannot prove there is just one filling.
            if (!result.finished) break;
            if (result.solutions == 1) {
                if (static_cast<int>(paths.size()) < plan.minPairs) break;
                out = {std::move(p), result.nodes};
                return true;
            }
            const auto mine = owners(cells, paths);
            std::vector<int> differing;
            // One of the fillings found may be our own cover, which yields no differing cells, so
            // the search moves on to the next.
            for (const auto& other : result.found) {
                const auto theirs = owners(cells, other);
                for (int x = 0; x < cells; ++x)
                    if (mine[static_cast<std::size_t>(x)] != theirs[static_cast<std::size_t>(x)])
                        differing.push_back(x);
                if (!differing.empty()) break;
            }
            std::shuffle(differing.begin(), differing.end(), rng);
            bool split = false;
            // Some cells cannot be split at, so they are tried in random order until one works.
            // Its new dot rules out the filling that gave this cell to another pair.
            for (int x : differing)
                if ((split = splitAt(paths, x))) break;
            if (!split) break;
        }
    }
    return false;
}

} // namespace

int main(int argc, char** argv) {
    unsigned seed = 2026;
    std::string outPath = "game/minigames/drawlines/levels/ShippedLevels.cpp";
    // Arguments are read as flag and value pairs. A last flag without a value is ignored, and an
    // unknown flag is skipped with its value.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        if (flag == "--seed")
            seed = static_cast<unsigned>(std::strtoul(argv[i + 1], nullptr, 10));
        else if (flag == "--out")
            outPath = argv[i + 1];
    }
    std::mt19937 rng(seed);
    std::string body;
    for (const MissionPlan& plan : kPlans) {
        std::vector<Made> made;
        while (static_cast<int>(made.size()) < plan.levels) {
            Made m;
            if (!makeLevel(plan, rng, m)) {
                std::cerr << "could not make a " << plan.side << "x" << plan.side << " level\n";
                return 1;
            }
            made.push_back(std::move(m));
        }
        // Fewest nodes come first, and the stable sort keeps ties in the order they were made.
        std::stable_sort(made.begin(), made.end(), [](const Made& a, const Made& b) { return a.nodes < b.nodes; });
        char head[200];
        // The text must be valid C++ once written: side goes in as both rows and columns, and 20
        // seconds becomes 20.0f. The title is not escaped, so it must hold no quotes or
        // backslashes.
        std::snprintf(head, sizeof head, "    {\"%s\", 0x%06X, %d, %d, %.1ff,\n     {\n", plan.title, plan.color,
                      plan.side, plan.side, static_cast<double>(plan.seconds));
        body += head;
        for (const Made& m : made) {
            body += "         {";
            for (std::size_t k = 0; k < m.puzzle.pairs.size(); ++k)
                body += (k ? ", {" : "{") + std::to_string(m.puzzle.pairs[k].first) + ", " +
                        std::to_string(m.puzzle.pairs[k].second) + "}";
            body += "},\n";
        }
        body += "     }},\n";
        std::cerr << plan.title << ": " << made.size() << " levels\n";
    }
    // Opened only once every mission is complete, so a failed run leaves the existing file as it
    // was.
    std::ofstream out(outPath);
    // drawlines_check calls both functions defined in this text, so a change to their signatures
    // has to be made here as well.
    out << "// Made by tools/drawlines_levelgen --seed " << seed << "; every level has exactly one way to fill\n"
        << "// the board. Regenerate instead of editing.\n"
        << "#include \"game/minigames/drawlines/levels/ShippedLevels.hpp\"\n\n"
        << "namespace game::drawlines {\n\n"
        << "const std::vector<MissionContent>& ShippedMissions() {\n"
        << "    static const std::vector<MissionContent> missions = {\n"
        << body << "    };\n    return missions;\n}\n\n"
        << "Puzzle ShippedPuzzle(const MissionContent& mission, std::size_t level) {\n"
        << "    if (level >= mission.levels.size()) return {mission.rows, mission.cols, {}};\n"
        << "    return {mission.rows, mission.cols, mission.levels[level]};\n}\n\n"
        << "} // namespace game::drawlines\n";
    return out ? 0 : 1;
}
