// Navigation: building a living-room-sized mesh (done while a scene loads) and one path query
// across the room around the furniture (done in play).
#include <benchmark/benchmark.h>

#include "engine/core/Log.hpp"
#include "engine/nav/NavMesh.hpp"

namespace {

eng::NavBuildInput livingRoom() {
    eng::NavBuildInput in;
    in.floors.push_back({{0, -0.1f, 0}, {8, 0.1f, 6}, {1, 0, 0, 0}});
    // Sofa, table, TV stand, treadmill, tub, a row of eight kennels along the back wall.
    in.obstacles.push_back({{-3, 0.4f, 1}, {1.5f, 0.4f, 0.5f}, {1, 0, 0, 0}});
    in.obstacles.push_back({{-3, 0.25f, -1}, {0.8f, 0.25f, 0.5f}, {1, 0, 0, 0}});
    in.obstacles.push_back({{3, 0.5f, 4}, {1.2f, 0.5f, 0.3f}, {1, 0, 0, 0}});
    in.obstacles.push_back({{4, 0.2f, -2}, {0.5f, 0.2f, 1.0f}, {1, 0, 0, 0}});
    in.obstacles.push_back({{6, 0.3f, 3.5f}, {1.0f, 0.3f, 0.6f}, {1, 0, 0, 0}});
    for (int i = 0; i < 8; ++i)
        in.obstacles.push_back({{-7 + i * 1.6f, 0.4f, -5.2f}, {0.5f, 0.4f, 0.5f}, {1, 0, 0, 0}});
    return in;
}

void BM_NavMeshBuild(benchmark::State& state) {
    eng::Log log;
    const auto input = livingRoom();
    for (auto _ : state) benchmark::DoNotOptimize(eng::NavMesh::build(input, {}, log));
}
BENCHMARK(BM_NavMeshBuild)->Unit(benchmark::kMillisecond);

void BM_NavPathQuery(benchmark::State& state) {
    eng::Log log;
    auto mesh = eng::NavMesh::build(livingRoom(), {}, log);
    for (auto _ : state) benchmark::DoNotOptimize(mesh->findPath({-6, 0, 4}, {6, 0, -4}));
}
BENCHMARK(BM_NavPathQuery)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
