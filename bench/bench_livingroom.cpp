// The living room as the game builds it: its navmesh build (done once while the scene loads),
// a path query across it, and one frame of the room's logic with all eight dogs shown.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/nav/NavSystem.hpp"
#include "game/dog/PlayerIndoorManager.hpp"
#include "game/scenes/GameScenes.hpp"
#include "support/TestWorld.hpp"

namespace {

struct Room {
    eng::test::TestWorld w;
    Room() {
        for (char c = 'A'; c <= 'H'; ++c) w->prefs().setInt(std::string("buyDog") + c, 1);
        game::registerGameScenes(w.world());
        w.loadNow("Scene_LivingRoom");
        w.advance(0.5); // past the dogs' settle
    }
    eng::NavSystem& nav() { return *w->system<eng::NavSystem>(); }
};

void BM_LivingRoomNavMeshBuild(benchmark::State& state) {
    Room room;
    for (auto _ : state) {
        room.nav().rebuild(room.w.world());
        benchmark::DoNotOptimize(room.nav().mesh());
    }
    state.counters["polygons"] = room.nav().mesh()->polygonCount();
}
BENCHMARK(BM_LivingRoomNavMeshBuild)->Unit(benchmark::kMillisecond);

void BM_LivingRoomPathQuery(benchmark::State& state) {
    Room room;
    const eng::NavMesh& mesh = *room.nav().mesh();
    // From the first kennel, round the sofa, to the treadmill at the front right.
    const eng::Vec3 from = room.w->find("PlayerPosition0")->transform().position();
    const eng::Vec3 to = room.w->find("Treadmill")->transform().position() + eng::Vec3(-1.2f, 0, 0);
    for (auto _ : state) benchmark::DoNotOptimize(mesh.findPath(from, to));
}
BENCHMARK(BM_LivingRoomPathQuery)->Unit(benchmark::kMicrosecond);

void BM_LivingRoomFrame(benchmark::State& state) {
    Room room;
    state.counters["dogs"] = game::PlayerIndoorManager::instance->GetPlayerLength();
    std::size_t components = 0;
    for (eng::Object* o : room.w->liveObjects()) components += o->components().size();
    state.counters["components"] = static_cast<double>(components);
    state.counters["updating"] = static_cast<double>(room.w->listedFor(eng::Hook::Update));
    state.counters["late"] = static_cast<double>(room.w->listedFor(eng::Hook::LateUpdate));
    state.counters["fixed"] = static_cast<double>(room.w->listedFor(eng::Hook::FixedUpdate));
    state.counters["gui"] = static_cast<double>(room.w->listedFor(eng::Hook::Gui));
    for (auto _ : state) room.w->runFrame(eng::test::TestWorld::kStep);
}
BENCHMARK(BM_LivingRoomFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
