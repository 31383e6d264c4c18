// The endless runner at full speed (time scale 1.4): one frame of its logic, headless, and one
// rendered 1280x720 frame on this machine's OpenGL (llvmpipe, a software renderer, in CI) with the
// curved world bending the course. The autopilot plays; a crash is continued at once, so the
// course keeps coming as it does for a good player.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include "engine/physics/Physics.hpp"
#include "game/runner/CurveController.hpp"
#include "game/runner/RunnerAutoPilot.hpp"
#include "platform/DesktopBackend.hpp"
#include "platform/GlRenderer.hpp"
#include "tests/game/runner/RunnerWorld.hpp"

namespace {

struct FullSpeedRun {
    game::test::RunnerWorld r;
    explicit FullSpeedRun(eng::Backend* backend = nullptr) : r(false, 5) {
        if (backend) {
            r.w->setBackend(backend);
            static_cast<platform::DesktopBackend*>(backend)->attach(r.w.world());
        }
        r.startRun();
        auto& pilot = r.w->createObject("AutoPilot").addComponent<game::RunnerAutoPilot>();
        pilot.dog = &r.dog();
        r.w.advance(20); // the course ahead is filled and the first groups are behind
    }
    void frame() {
        r.w->time().setTimeScale(1.4f);
        r.w.step();
        if (r.dog().CurrentState == game::PlayerStates::Idle && !r.dog().isInvoking("RespawnRun"))
            r.dog().RespwanPlayer();
    }
};

void BM_RunnerLogicFrame(benchmark::State& state) {
    FullSpeedRun run;
    for (auto _ : state) run.frame();
    state.counters["objects"] = static_cast<double>(run.r.w->objectCount());
    state.counters["colliders"] = static_cast<double>(eng::Physics::of(run.r.w.world()).colliders().size());
}
BENCHMARK(BM_RunnerLogicFrame)->Unit(benchmark::kMicrosecond)->MinTime(3)->UseRealTime();

void BM_RunnerRenderedFrame(benchmark::State& state) {
    platform::DesktopConfig config;
    config.offscreen = true;
    config.paceFrames = false;
    platform::DesktopBackend backend(config);
    if (!backend.renderer()) {
        state.SkipWithError("no OpenGL");
        return;
    }
    FullSpeedRun run(&backend);
    glFinish();
    for (auto _ : state) {
        run.frame();
        backend.present();
        glFinish();
    }
    const auto& s = backend.renderer()->scene().stats();
    state.counters["draw_calls"] = s.drawCalls;
    state.counters["triangles"] = static_cast<double>(s.triangles);
    state.counters["cpu_render_ms"] = backend.lastRenderMilliseconds();
    state.counters["curvature_x"] = game::CurveController::CurvatureX;
}
BENCHMARK(BM_RunnerRenderedFrame)->Unit(benchmark::kMillisecond)->MinTime(3)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
