// The walk through town: one frame of its logic with twenty vehicles on the roads and the dog
// walking (goal: under 0.3 ms), and the same town rendered at 1280x720 on this machine's OpenGL
// (llvmpipe in CI), waiting for the GPU so the figure is the whole frame.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <vector>

#include "game/scenes/GameScenes.hpp"
#include "game/world/WayPoint.hpp"
#include "game/world/WaypointCluster.hpp"
#include "game/world/randomPath.hpp"
#include "platform/DesktopBackend.hpp"
#include "platform/GlRenderer.hpp"
#include "platform/SceneRenderer.hpp"
#include "support/TestWorld.hpp"

namespace {

constexpr int kVehicles = 20;

// Copies the town's first car until twenty vehicles drive the road graph, each copy sent to
// another waypoint; returns how many drive it.
int fillRoads(eng::World& world) {
    eng::Object* car = world.find("Car0");
    auto* graph = world.find("WaypointCluster")->getComponent<game::WaypointCluster>();
    int vehicles = 0;
    for (eng::Object* o : world.liveObjects())
        if (o->getComponent<game::randomPath>() && o->name() != "AirPlane") ++vehicles;
    for (int i = 0; vehicles < kVehicles; ++i, ++vehicles) {
        game::WayPoint* from = graph->waypoints[static_cast<std::size_t>(i) % graph->waypoints.size()].get();
        eng::Object& copy = world.instantiate(*car, from->transform().position(), car->transform().rotation());
        copy.getComponent<game::randomPath>()->target = from->outs.front().waypoint;
    }
    return vehicles;
}

void BM_OutDoorLogicFrame(benchmark::State& state) {
    eng::test::TestWorld w;
    game::registerGameScenes(w.world());
    w.loadNow("Scene_OutDoor");
    state.counters["vehicles"] = fillRoads(w.world());
    w->input().setPadDirection({0.2f, 1}); // walking round in a wide circle
    w.advance(1.0);
    for (auto _ : state) w->runFrame(eng::test::TestWorld::kStep);
}
BENCHMARK(BM_OutDoorLogicFrame)->Unit(benchmark::kMicrosecond);

void BM_OutDoorRenderedFrame(benchmark::State& state) {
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
    w.loadNow("Scene_OutDoor");
    state.counters["vehicles"] = fillRoads(w.world());
    w->input().setPadDirection({0.2f, 1});
    w.step(60);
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
BENCHMARK(BM_OutDoorRenderedFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
BENCHMARK_MAIN();
