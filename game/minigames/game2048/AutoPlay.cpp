/*
 * Plays whole games without a screen and reports how well and how fast the solver did. One random
 * generator runs through every game, so a game's tiles depend on the draws made in the games
 * before it. Each turn asks the solver for a direction, applies it with the board rules and adds a
 * tile, until the board is over or the solver has no answer.
 */
#include "game/minigames/game2048/AutoPlay.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "engine/core/Random.hpp"
#include "game/minigames/game2048/Board.hpp"
#include "game/minigames/game2048/FastSolver.hpp"
#include "game/minigames/game2048/Solver.hpp"

namespace game::game2048 {

AutoPlayReport autoPlay(int games, int depth, std::uint64_t seed) {
    using Clock = std::chrono::steady_clock;
    AutoPlayReport report;
    report.games = games;
    report.depth = depth;
    eng::Random random(seed);
    std::vector<int> scores;
    FastSolver::warmUp(); // the tables are built once, not inside the first timed decision
    for (int g = 0; g < games; ++g) {
        Grid grid{};
        addRandomTile(grid, random);
        addRandomTile(grid, random);
        Earnings earned;
        while (!isOver(grid)) {
            const auto t0 = Clock::now();
            const std::optional<int> d = FastSolver::bestDirection(grid, depth);
            const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
            // Only the solver call lies between the two clock readings, so moving and adding tiles
            // are not counted.
            report.seconds += ms / 1000.0;
            report.worstDecisionMs = std::max(report.worstDecisionMs, ms);
            // The solver gives nothing for a depth below 1; without this exit the loop would spin
            // on an unchanged board.
            if (!d) break;
            if (move(grid, movementFor(*d), earned)) addRandomTile(grid, random);
            ++report.moves;
        }
        ++report.largestTile[largestTile(grid)];
        scores.push_back(earned.score);
    }
    if (!scores.empty()) {
        std::sort(scores.begin(), scores.end());
        // An even count takes the upper of the two middle scores: with 4 games, index 2, the third
        // lowest.
        report.medianScore = scores[scores.size() / 2];
    }
    return report;
}

std::string describe(const AutoPlayReport& r) {
    std::string out;
    char line[160];
    std::snprintf(line, sizeof line, "2048 solver, depth %d, %d games, %lld moves, median score %d\n", r.depth, r.games,
                  r.moves, r.medianScore);
    out += line;
    for (const auto& [tile, count] : r.largestTile) {
        // The divisor is at least 1, so a report of zero games cannot divide by zero.
        std::snprintf(line, sizeof line, "  largest tile %6d: %5d games (%5.1f%%)\n", tile, count,
                      100.0 * count / std::max(1, r.games));
        out += line;
    }
    std::snprintf(line, sizeof line, "  deciding: %.3f s in all, %.4f ms a move on average, worst %.3f ms\n", r.seconds,
                  r.moves ? 1000.0 * r.seconds / static_cast<double>(r.moves) : 0.0, r.worstDecisionMs);
    out += line;
    return out;
}

} // namespace game::game2048
