// The draw-lines level solver: proving every shipped level (connectable, fillable, filled in
// exactly one way), the slowest 12 x 12 board alone, and the solver against a plain
// backtracking search on the 5 x 5 and 7 x 7 missions (same counts, as a ratio).
#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>
#include <vector>

#include "game/minigames/drawlines/LevelSolver.hpp"
#include "game/minigames/drawlines/levels/ShippedLevels.hpp"

namespace {
using namespace game::drawlines;

int prove(const Puzzle& p) {
    const SolveResult connected = SolvePuzzle(p, false, 1);
    const SolveResult filled = SolvePuzzle(p, true, 2);
    return connected.solutions == 1 && filled.finished ? filled.solutions : -1;
}

void BM_DrawLinesProveAllShipped(benchmark::State& state) {
    std::vector<Puzzle> all;
    for (const MissionContent& m : ShippedMissions())
        for (std::size_t l = 0; l < m.levels.size(); ++l) all.push_back(ShippedPuzzle(m, l));
    for (auto _ : state) {
        int unique = 0;
        for (const Puzzle& p : all) unique += prove(p) == 1;
        if (unique != static_cast<int>(all.size())) state.SkipWithError("a shipped level is not unique");
        benchmark::DoNotOptimize(unique);
    }
    state.counters["levels"] = static_cast<double>(all.size());
}
BENCHMARK(BM_DrawLinesProveAllShipped)->Unit(benchmark::kMillisecond);

// Each 12 x 12 level on its own (the argument is its number in the mission).
void BM_DrawLinesProve12x12(benchmark::State& state) {
    const MissionContent& big = ShippedMissions().back();
    const Puzzle p = ShippedPuzzle(big, static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(prove(p));
}
BENCHMARK(BM_DrawLinesProve12x12)->DenseRange(0, 9)->Unit(benchmark::kMillisecond);

// The straightforward search: lines one after another in pair order, each grown from its
// first dot into any free neighbour, no pruning; counts fillings up to `limit`.
struct PlainSearch {
    const Puzzle& p;
    std::array<int, 144> owner{};
    int limit;
    int found = 0;
    int free = 0;

    PlainSearch(const Puzzle& puzzle, int max) : p(puzzle), limit(max) {
        owner.fill(-1);
        for (std::size_t k = 0; k < p.pairs.size(); ++k)
            owner[static_cast<std::size_t>(p.pairs[k].first)] = owner[static_cast<std::size_t>(p.pairs[k].second)] =
                static_cast<int>(k);
        free = p.rows * p.cols - 2 * static_cast<int>(p.pairs.size());
    }
    void grow(std::size_t k, int head) {
        if (found >= limit) return;
        if (k == p.pairs.size()) {
            found += free == 0;
            return;
        }
        const int r = head / p.cols, c = head % p.cols;
        const int next[4][2] = {{r, c + 1}, {r, c - 1}, {r - 1, c}, {r + 1, c}};
        for (const auto& [nr, nc] : next) {
            if (nr < 0 || nc < 0 || nr >= p.rows || nc >= p.cols) continue;
            const int n = nr * p.cols + nc;
            if (n == p.pairs[k].second) {
                if (k + 1 < p.pairs.size())
                    grow(k + 1, p.pairs[k + 1].first);
                else
                    grow(k + 1, -1);
            } else if (owner[static_cast<std::size_t>(n)] < 0) {
                owner[static_cast<std::size_t>(n)] = static_cast<int>(k);
                --free;
                grow(k, n);
                ++free;
                owner[static_cast<std::size_t>(n)] = -1;
            }
        }
    }
    int run() {
        grow(0, p.pairs[0].first);
        return found;
    }
};

std::vector<Puzzle> missionLevels(std::size_t mission) {
    std::vector<Puzzle> out;
    const MissionContent& m = ShippedMissions().at(mission);
    for (std::size_t l = 0; l < m.levels.size(); ++l) out.push_back(ShippedPuzzle(m, l));
    return out;
}

// The argument is the mission: 0 is 5 x 5, 1 is 7 x 7.
void BM_DrawLinesCount_Solver(benchmark::State& state) {
    const auto levels = missionLevels(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state)
        for (const Puzzle& p : levels) benchmark::DoNotOptimize(SolvePuzzle(p, true, 2).solutions);
}
BENCHMARK(BM_DrawLinesCount_Solver)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_DrawLinesCount_Plain(benchmark::State& state) {
    const auto levels = missionLevels(static_cast<std::size_t>(state.range(0)));
    for (const Puzzle& p : levels)
        if (PlainSearch(p, 2).run() != SolvePuzzle(p, true, 2).solutions) {
            state.SkipWithError("the two searches disagree");
            return;
        }
    for (auto _ : state)
        for (const Puzzle& p : levels) benchmark::DoNotOptimize(PlainSearch(p, 2).run());
}
BENCHMARK(BM_DrawLinesCount_Plain)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
