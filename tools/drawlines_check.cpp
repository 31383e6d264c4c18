// Proves every shipped draw-lines level: solvable with every pair connected, solvable with
// every cell filled, and filled in exactly one way. Exits 1 when a level falls short.
//
//   drawlines_check [--allow-several]   (the latter only reports levels with several fillings)
#include <chrono>
#include <cstdio>
#include <string>

#include "game/minigames/drawlines/LevelSolver.hpp"
#include "game/minigames/drawlines/levels/ShippedLevels.hpp"

using namespace game::drawlines;

// Solves each shipped puzzle twice, first needing only the pairs joined and then every cell
// covered too, and hands the solver's paths to CheckSolution so a level does not pass on the
// solver's word alone. The tests run in order behind ok, so the first one to fail gives the reason
// printed for that level. A failing level does not stop the run.
int main(int argc, char** argv) {
    const bool allowSeveral = argc > 1 && std::string(argv[1]) == "--allow-several";
    const auto start = std::chrono::steady_clock::now();
    int levels = 0, failures = 0;
    const auto& missions = ShippedMissions();
    for (std::size_t m = 0; m < missions.size(); ++m) {
        for (std::size_t l = 0; l < missions[m].levels.size(); ++l) {
            ++levels;
            const Puzzle p = ShippedPuzzle(missions[m], l);
            std::string why;
            const auto connected = SolvePuzzle(p, false, 1);
            // Two is enough to tell one filling from several, so the count printed stops at "2 or
            // more".
            const auto filled = SolvePuzzle(p, true, 2);
            bool ok = IsWellFormed(p, &why);
            // CheckSolution runs only when there is a solution to test. Text it leaves in why is
            // kept behind the prefix.
            if (ok && (connected.solutions < 1 || !CheckSolution(p, connected.paths, false, &why))) {
                ok = false;
                why.insert(0, why.empty() ? "no way to connect every pair" : "no way to connect every pair: ");
            }
            if (ok && (filled.solutions < 1 || !CheckSolution(p, filled.paths, true, &why))) {
                ok = false;
                why.insert(0, why.empty() ? "no way to fill every cell" : "no way to fill every cell: ");
            }
            const char* count = filled.solutions >= 2 ? "2 or more" : filled.solutions == 1 ? "1" : "0";
            // Zero fillings already failed above, so only a second filling can fail a level here.
            if (ok && filled.solutions != 1 && !allowSeveral) {
                ok = false;
                why = "fillings: " + std::string(count);
            }
            std::printf("mission %zu level %2zu  %dx%d  %2zu pairs  fillings %-9s  %s\n", m + 1, l + 1, p.rows, p.cols,
                        p.pairs.size(), count, ok ? "ok" : why.c_str());
            failures += ok ? 0 : 1;
        }
    }
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::printf("%d levels, %d failing, proven in %.1f ms\n", levels, failures, ms);
    // An empty level list fails too, since it would prove nothing.
    return failures == 0 && levels > 0 ? 0 : 1;
}
