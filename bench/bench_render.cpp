// A rendered 1280x720 frame on this machine's OpenGL (llvmpipe in CI): 2,000 meshes and 200 UI
// rects and labels, through the same path as the game (World frame, renderer, swap), waiting
// for the GPU to finish so the figure is the whole frame.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cmath>

#include "engine/render/MeshRenderer.hpp"
#include "game/scenes/GameScenes.hpp"
#include "platform/DesktopBackend.hpp"
#include "platform/GlRenderer.hpp"
#include "platform/RenderFixtures.hpp"
#include "platform/SceneRenderer.hpp"
#include "support/TestWorld.hpp"

namespace {

enum class Shadows { Off, On, CasterMoving };

void renderFrames(benchmark::State& state, Shadows shadows) {
    platform::DesktopConfig config;
    config.offscreen = true;
    config.paceFrames = false;
    platform::DesktopBackend backend(config);
    if (!backend.renderer()) {
        state.SkipWithError("no OpenGL");
        return;
    }
    eng::test::TestWorld w;
    w->setBackend(&backend);
    backend.attach(w.world());
    eng::test::buildStressScene(w.world(), static_cast<int>(state.range(0)));
    if (shadows == Shadows::Off)
        for (eng::Light* l : w->findObjectsOfType<eng::Light>()) l->shadows = false;
    const eng::UiDrawList ui = eng::test::buildStressUi(static_cast<int>(state.range(1)));
    backend.extraUi = {&ui};
    w.step(3); // uploads and glyphs out of the way
    glFinish();
    // One caster that moves every frame, so the shadow map must be drawn again each time.
    eng::Transform& mover = w->findObjectsOfType<eng::MeshRenderer>().back()->transform();
    const eng::Vec3 home = mover.position();
    float phase = 0;
    for (auto _ : state) {
        if (shadows == Shadows::CasterMoving) mover.setPosition(home + eng::Vec3(std::sin(phase += 0.1f), 0, 0));
        w.step();
        backend.present();
        glFinish();
    }
    const auto& s = backend.renderer()->scene().stats();
    state.counters["draw_calls"] = s.drawCalls;
    state.counters["triangles"] = static_cast<double>(s.triangles);
    state.counters["cpu_render_ms"] = backend.lastRenderMilliseconds();
    state.counters["shadow_redraws"] = static_cast<double>(backend.renderer()->scene().shadowMapRedraws());
    backend.extraUi.clear();
}

// The game's own living room, as the player sees it (eight kennels, furniture, the UI).
void BM_LivingRoomFrame(benchmark::State& state) {
    platform::DesktopConfig config;
    config.offscreen = true;
    config.paceFrames = false;
    platform::DesktopBackend backend(config);
    if (!backend.renderer()) {
        state.SkipWithError("no OpenGL");
        return;
    }
    eng::test::TestWorld w;
    w->setBackend(&backend);
    backend.attach(w.world());
    game::registerGameScenes(w.world());
    w.loadNow("Scene_LivingRoom");
    w.step(30);
    glFinish();
    for (auto _ : state) {
        w.step();
        backend.present();
        glFinish();
    }
    const auto& s = backend.renderer()->scene().stats();
    state.counters["draw_calls"] = s.drawCalls;
    state.counters["triangles"] = static_cast<double>(s.triangles);
}
BENCHMARK(BM_LivingRoomFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RenderFrame(benchmark::State& state) { renderFrames(state, Shadows::On); }
void BM_RenderFrameNoShadows(benchmark::State& state) { renderFrames(state, Shadows::Off); }
void BM_RenderFrameMovingCaster(benchmark::State& state) { renderFrames(state, Shadows::CasterMoving); }

BENCHMARK(BM_RenderFrame)->Args({2000, 200})->Args({500, 50})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RenderFrameNoShadows)->Args({2000, 200})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RenderFrameMovingCaster)->Args({2000, 200})->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
