// What the sky and the weather add to a rendered 1280x720 frame of the living room on the
// software renderer: each iteration times one frame with the sky and its weather on and one
// with every part of it switched off, in the same run on the same cores, so the difference of
// the medians is the sky's cost whatever else the machine is doing. Rain (a storm), snow (a
// blizzard) and a clear night are measured. Pins itself to two cores with two rasteriser
// threads unless told otherwise, as bench_render_room does:
//
//   LP_NUM_THREADS=2 SDL_VIDEODRIVER=offscreen taskset -c 0,1 ./build/release/bench_sky
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <sched.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "engine/core/Object.hpp"
#include "engine/render/ParticleEmitter.hpp"
#include "game/frame/PrefsKey.hpp"
#include "game/scenes/GameScenes.hpp"
#include "game/sky/SkySystem.hpp"
#include "platform/DesktopBackend.hpp"
#include "platform/GlRenderer.hpp"
#include "support/TestWorld.hpp"

namespace {

using Clock = std::chrono::steady_clock;

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const auto at = static_cast<std::size_t>(p * static_cast<double>(v.size() - 1) + 0.5);
    return v[std::min(at, v.size() - 1)];
}

struct Room {
    platform::DesktopBackend backend;
    eng::test::TestWorld w;
    std::vector<eng::Object*> sky; // everything the sky draws

    Room(int weather, eng::DateTime when) : backend(config()) {
        if (!backend.renderer()) return;
        w->setBackend(&backend);
        backend.attach(w.world());
        w->clock().set(when);
        game::PrefsKey::WeatherID(weather);
        game::PrefsKey::IsAutoWeather(false);
        for (char c = 'A'; c <= 'H'; ++c) w->prefs().setInt(std::string("buyDog") + c, 1);
        game::registerGameScenes(w.world());
        w.loadNow("Scene_LivingRoom");
        w.advance(5.0); // the weather is in and the rain or snow is falling in full
        for (int i = 0;; ++i) {
            eng::Object* opening = w->find("SkyOpening" + std::to_string(i));
            if (!opening) break;
            sky.push_back(opening);
        }
    }
    static platform::DesktopConfig config() {
        platform::DesktopConfig c;
        c.offscreen = true;
        c.paceFrames = false;
        c.sceneScale = 0;
        return c;
    }
    bool ready() { return backend.renderer() != nullptr && !sky.empty(); }
    void skyShown(bool on) {
        for (eng::Object* o : sky) o->setActive(on);
        eng::ifLive(game::SkySystem::instance, [on](game::SkySystem& s) { s.setEnabled(on); });
    }
    std::size_t particles() const {
        std::size_t n = 0;
        for (eng::Object* o : sky)
            for (auto* e : o->getComponentsInChildren<eng::ParticleEmitter>()) n += e->particleCount();
        return n;
    }
    double frame() {
        const auto start = Clock::now();
        w.step();
        backend.present();
        glFinish();
        return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }
};

void BM_SkyCost(benchmark::State& state, int weather, eng::DateTime when) {
    Room room(weather, when);
    if (!room.ready()) {
        state.SkipWithError("no OpenGL or no sky in the room");
        return;
    }
    std::vector<double> with, without;
    std::size_t particles = 0;
    for (auto _ : state) {
        room.skyShown(true);
        room.frame(); // the emitters and panes are back in the registry before the timed frame
        with.push_back(room.frame());
        particles = std::max(particles, room.particles());
        room.skyShown(false);
        room.frame();
        without.push_back(room.frame());
    }
    const double on = percentile(with, 0.5), off = percentile(without, 0.5);
    state.counters["frame_with_sky_ms"] = on;
    state.counters["frame_without_ms"] = off;
    state.counters["sky_adds_ms"] = on - off;
    state.counters["particles"] = static_cast<double>(particles);
}
BENCHMARK_CAPTURE(BM_SkyCost, Storm, 7, eng::DateTime{2026, 5, 10, 12, 30, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(150);
BENCHMARK_CAPTURE(BM_SkyCost, Blizzard, 9, eng::DateTime{2026, 1, 15, 11, 0, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(150);
BENCHMARK_CAPTURE(BM_SkyCost, ClearNight, 0, eng::DateTime{2026, 5, 10, 23, 0, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(150);

void useTwoSoftwareCores() {
    setenv("LP_NUM_THREADS", "2", 0);
    cpu_set_t allowed;
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0 || CPU_COUNT(&allowed) <= 2) return;
    cpu_set_t two;
    CPU_ZERO(&two);
    for (int cpu = 0, picked = 0; cpu < CPU_SETSIZE && picked < 2; ++cpu)
        if (CPU_ISSET(cpu, &allowed)) {
            CPU_SET(cpu, &two);
            ++picked;
        }
    sched_setaffinity(0, sizeof two, &two);
}

} // namespace

int main(int argc, char** argv) {
    useTwoSoftwareCores();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
