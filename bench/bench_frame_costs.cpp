// What single frames pay for work that must stay flat however much the game does: a frame that
// writes a preference, and spawning, returning and (un)registering thousands of pooled copies
// with renderers in one frame.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/prefs/SqlitePrefs.hpp"
#include "engine/render/MeshBuilder.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/RenderRegistry.hpp"
#include "game/frame/ObjectPoolManager.hpp"
#include "support/TestWorld.hpp"

namespace {

using Clock = std::chrono::steady_clock;

// Frames 5 ms apart, each writing one value and ending its frame, timed on the game's thread.
// Between them the thread stays busy, as it is with the rest of a frame's work; a thread that
// sleeps instead comes back to cold caches, and that costs more than the write (see
// docs/benchmarks.md).
void BM_PrefsFrameWithOneWrite(benchmark::State& state) {
    char pattern[] = "/tmp/petgame-bench-XXXXXX";
    if (!mkdtemp(pattern)) {
        state.SkipWithError("no temp folder");
        return;
    }
    const std::filesystem::path dir = pattern;
    eng::Log log;
    log.setEchoToStderr(false);
    {
        auto prefs = eng::SqlitePrefs::open((dir / "prefs.sqlite").string(), log);
        std::vector<double> frameNs;
        int n = 0;
        for (auto _ : state) {
            const auto start = Clock::now();
            prefs->setInt("CurrentCoin", ++n);
            prefs->commitFrame();
            const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
            state.SetIterationTime(seconds);
            frameNs.push_back(seconds * 1e9);
            const auto restOfFrame = Clock::now() + std::chrono::milliseconds(5);
            while (Clock::now() < restOfFrame) benchmark::ClobberMemory();
        }
        prefs->flush();
        std::sort(frameNs.begin(), frameNs.end());
        state.counters["median_ns"] = frameNs[frameNs.size() / 2];
        state.counters["p99_ns"] = frameNs[frameNs.size() * 99 / 100];
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_PrefsFrameWithOneWrite)->UseManualTime()->Iterations(2000)->Unit(benchmark::kMicrosecond);

// A template with a mesh renderer, as the game's pooled effects and pickups have.
eng::Object& pooledTemplate(eng::World& world) {
    eng::Object& spark = world.createTemplate("Spark");
    spark.addComponent<eng::MeshRenderer>(eng::MeshBuilder{}.box({0.2f, 0.2f, 0.2f}).buildShared());
    return spark;
}

// All N copies handed out in one frame, then all returned in the next (timed separately).
void BM_PoolSpawnAndReturnInOneFrame(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    std::vector<double> spawnMs, returnMs;
    for (auto _ : state) {
        state.PauseTiming();
        eng::test::TestWorld w;
        eng::Object& spark = pooledTemplate(w.world());
        game::ObjectPoolManager::New(spark, 1); // the pool exists; copies are made as they are asked for
        w.step();
        std::vector<eng::Object*> out;
        out.reserve(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) out.push_back(game::ObjectPoolManager::Spawn(&spark));
        w.step();
        // Timed: the second round, when every copy comes from the pool.
        for (eng::Object* o : out) game::ObjectPoolManager::Unspawn(*o);
        w.step();
        out.clear();
        state.ResumeTiming();
        auto start = Clock::now();
        for (int i = 0; i < count; ++i) out.push_back(game::ObjectPoolManager::Spawn(&spark));
        spawnMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        state.PauseTiming();
        w.step();
        state.ResumeTiming();
        start = Clock::now();
        for (eng::Object* o : out) game::ObjectPoolManager::Unspawn(*o);
        returnMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        state.PauseTiming();
        w.step();
        state.ResumeTiming();
    }
    std::sort(spawnMs.begin(), spawnMs.end());
    std::sort(returnMs.begin(), returnMs.end());
    state.counters["spawn_all_ms"] = spawnMs[spawnMs.size() / 2];
    state.counters["return_all_ms"] = returnMs[returnMs.size() / 2];
}
BENCHMARK(BM_PoolSpawnAndReturnInOneFrame)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->UseRealTime();

// N mesh renderers switched off and on again in one frame, then the list read once (as the
// renderer does each frame).
void BM_RendererRegistrationInOneFrame(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    eng::test::TestWorld w;
    const auto mesh = eng::MeshBuilder{}.box({0.2f, 0.2f, 0.2f}).buildShared();
    std::vector<eng::MeshRenderer*> renderers;
    for (int i = 0; i < count; ++i) renderers.push_back(&w->createObject("Box").addComponent<eng::MeshRenderer>(mesh));
    w.step();
    eng::RenderRegistry& registry = eng::RenderRegistry::of(w.world());
    for (auto _ : state) {
        for (eng::MeshRenderer* r : renderers) r->setEnabled(false);
        benchmark::DoNotOptimize(registry.meshes().size());
        for (eng::MeshRenderer* r : renderers) r->setEnabled(true);
        benchmark::DoNotOptimize(registry.meshes().size());
    }
    state.counters["per_renderer_ns"] = benchmark::Counter(static_cast<double>(state.iterations()) * count * 2,
                                                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RendererRegistrationInOneFrame)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
