// Start-up to the first presented frame: the desktop backend (window or offscreen context, fonts,
// shaders), the World with its SQLite store, the game's scenes registered, the first scene built,
// one frame run, drawn and swapped. Each iteration is a cold start of all of that inside one process.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <chrono>
#include <filesystem>

#include "engine/core/World.hpp"
#include "engine/prefs/SqlitePrefs.hpp"
#include "game/scenes/GameScenes.hpp"
#include "platform/DesktopBackend.hpp"

namespace {

void startUp(benchmark::State& state, const std::string& scene) {
    const auto dir = std::filesystem::temp_directory_path() / "petgame-bench-startup";
    std::filesystem::create_directories(dir);
    const std::string prefsPath = (dir / "prefs.sqlite").string();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        {
            platform::DesktopConfig config;
            config.paceFrames = false;
            platform::DesktopBackend backend(config);
            eng::World world(eng::WorldConfig{
                1, [&](eng::Log& log) -> std::unique_ptr<eng::Prefs> { return eng::SqlitePrefs::open(prefsPath, log); },
                &backend});
            backend.attach(world);
            game::registerGameScenes(world);
            world.loadScene(scene.empty() ? game::firstSceneName() : scene);
            world.runFrame(1.0f / 60.0f);
            world.runFrame(1.0f / 60.0f); // the frame that shows the loaded scene
            backend.present();
            if (backend.renderer()) glFinish();
            state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
            world.prefs().flush();
        }
    }
    std::filesystem::remove_all(dir);
}

void BM_StartupToFirstFrame(benchmark::State& state) { startUp(state, ""); }
void BM_StartupToLivingRoom(benchmark::State& state) { startUp(state, "Scene_LivingRoom"); }

BENCHMARK(BM_StartupToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_StartupToLivingRoom)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

BENCHMARK_MAIN();
