// Memory over a long session: 1,000 visits to the living room and back to the menu, headless,
// with and without a screenshot (a rendered frame) in each visit. Reports the resident set size
// after the first visit and after the last, and what each visit added on average; a world that
// gives back what a visit made keeps the two close.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>

#include "game/scenes/GameScenes.hpp"
#include "platform/DesktopBackend.hpp"
#include "support/TestWorld.hpp"

namespace {

double residentMiB() {
    long pages = 0, resident = 0;
    if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

void visits(benchmark::State& state, bool screenshots) {
    const int count = static_cast<int>(state.range(0));
    std::unique_ptr<platform::DesktopBackend> backend;
    if (screenshots) {
        platform::DesktopConfig config; // as `petgame --headless --screenshot` runs
        config.offscreen = true;
        config.renderOnDemand = true;
        config.paceFrames = false;
        backend = std::make_unique<platform::DesktopBackend>(config);
        if (!backend->renderer()) {
            state.SkipWithError("no OpenGL");
            return;
        }
    }
    const std::filesystem::path shot = std::filesystem::temp_directory_path() / "petgame-bench-visit.png";
    for (auto _ : state) {
        eng::test::TestWorld w;
        if (backend) {
            w->setBackend(backend.get());
            backend->attach(w.world());
        }
        game::registerGameScenes(w.world());
        auto visit = [&] {
            w.loadNow("Scene_Loading");
            w.loadNow("Scene_LivingRoom");
            if (backend) w->requestScreenshot(shot.string());
            w.step(2);
        };
        visit();
        const double first = residentMiB();
        const std::size_t firstObjects = w->objectCount();
        for (int i = 1; i < count; ++i) visit();
        const double last = residentMiB();
        state.counters["rss_first_MiB"] = first;
        state.counters["rss_last_MiB"] = last;
        state.counters["KiB_per_visit"] = (last - first) * 1024.0 / (count - 1);
        state.counters["objects_added"] = static_cast<double>(w->objectCount()) - static_cast<double>(firstObjects);
        if (backend) w->setBackend(nullptr);
    }
    std::filesystem::remove(shot);
}

void BM_VisitsHeadless(benchmark::State& state) { visits(state, false); }
void BM_VisitsWithScreenshots(benchmark::State& state) { visits(state, true); }

} // namespace

BENCHMARK(BM_VisitsHeadless)->Arg(1000)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_VisitsWithScreenshots)->Arg(1000)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

BENCHMARK_MAIN();
