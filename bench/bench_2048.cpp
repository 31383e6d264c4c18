// The 2048 solver: the readable reference against the 64-bit table-driven solver the game plays
// with. Before the timings, both decide on 10,000 reachable boards at depths 1 to 3; any
// disagreement fails the program. The fast solver's per-decision times at depth 3 are printed
// as percentiles (the game's budget is one frame), and the size of the search tree per decision.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "game/minigames/game2048/FastSolver.hpp"
#include "game/minigames/game2048/Solver.hpp"
#include "tests/game/minigames/game2048/ReachableBoards.hpp"

namespace {
using namespace game::game2048;
using Clock = std::chrono::steady_clock;

const std::vector<Grid>& boards() {
    static const std::vector<Grid> b = test::reachableBoards(10000, 20261226);
    return b;
}

// A sample of the same boards for the timed runs.
const std::vector<Grid>& sample() {
    static const std::vector<Grid> s(boards().begin(), boards().begin() + 200);
    return s;
}

void BM_ReferenceSolver(benchmark::State& state) {
    const int depth = static_cast<int>(state.range(0));
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(reference::bestDirection(sample()[i++ % sample().size()], depth));
}
BENCHMARK(BM_ReferenceSolver)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

void BM_FastSolver(benchmark::State& state) {
    const int depth = static_cast<int>(state.range(0));
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(FastSolver::bestDirection(sample()[i++ % sample().size()], depth));
}
BENCHMARK(BM_FastSolver)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

// The size of the reference's search tree, walked the way the reference walks it (the same
// per-node cache of value-only keys), so the timings can be read per node.
struct TreeSize {
    double chanceNodes = 0; // nodes that place a new tile, leaves' parents included
    double keyedMoves = 0;  // player moves that change the board, each looked up by its key
    double leaves = 0;
};

void walkChance(const Grid& grid, int depth, TreeSize& size);

void walkPlayer(const Grid& grid, int depth, std::set<std::string>& seen, TreeSize& size) {
    if (depth == 0) {
        ++size.leaves;
        return;
    }
    for (int d = 0; d < 4; ++d) {
        const Grid moved = reference::shift(grid, d);
        if (moved == grid) continue;
        ++size.keyedMoves;
        if (seen.insert(reference::calcHash(moved)).second) walkChance(moved, depth - 1, size);
    }
}

void walkChance(const Grid& grid, int depth, TreeSize& size) {
    ++size.chanceNodes;
    std::set<std::string> seen;
    for (int y = 0; y < SIZE; ++y)
        for (int x = 0; x < SIZE; ++x) {
            if (grid[x][y] != 0) continue;
            for (int tile : {2, 4}) {
                Grid next = grid;
                next[x][y] = tile;
                walkPlayer(next, depth - 1, seen, size);
            }
        }
}

void printTreeSize(int depth) {
    TreeSize size;
    for (const Grid& g : sample())
        for (int d = 0; d < 4; ++d) {
            const Grid moved = reference::shift(g, d);
            if (moved != g) walkChance(moved, 2 * depth - 1, size);
        }
    const auto n = static_cast<double>(sample().size());
    std::printf("depth %d tree per decision (mean over %zu boards): %.1f chance nodes, %.1f keyed moves, %.1f leaves\n",
                depth, sample().size(), size.chanceNodes / n, size.keyedMoves / n, size.leaves / n);
}

double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Both solvers on every board; returns false on the first disagreement.
bool agreeOnEveryBoard() {
    bool same = true;
    for (int depth = 1; depth <= 3; ++depth) {
        std::vector<double> fastTimes;
        fastTimes.reserve(boards().size());
        Clock::duration refTotal{}, fastTotal{};
        std::size_t disagreements = 0;
        for (const Grid& g : boards()) {
            const auto t0 = Clock::now();
            const auto ref = reference::bestDirection(g, depth);
            const auto t1 = Clock::now();
            const auto fast = FastSolver::bestDirection(g, depth);
            const auto t2 = Clock::now();
            refTotal += t1 - t0;
            fastTotal += t2 - t1;
            fastTimes.push_back(seconds(t2 - t1) * 1e3);
            if (ref != fast) ++disagreements;
        }
        std::sort(fastTimes.begin(), fastTimes.end());
        auto pct = [&](double p) {
            return fastTimes[static_cast<std::size_t>(p * static_cast<double>(fastTimes.size() - 1))];
        };
        std::printf("depth %d: %zu boards, %zu disagreements; reference %.3f s, fast %.3f s, ratio %.0fx; "
                    "fast per decision p50 %.4f ms, p99 %.4f ms, max %.4f ms\n",
                    depth, boards().size(), disagreements, seconds(refTotal), seconds(fastTotal),
                    seconds(refTotal) / std::max(1e-12, seconds(fastTotal)), pct(0.5), pct(0.99), fastTimes.back());
        same = same && disagreements == 0;
    }
    return same;
}
} // namespace

int main(int argc, char** argv) {
    if (!agreeOnEveryBoard()) {
        std::printf("the solvers disagree\n");
        return EXIT_FAILURE;
    }
    for (int depth = 1; depth <= 3; ++depth) printTreeSize(depth);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return EXIT_FAILURE;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return EXIT_SUCCESS;
}
