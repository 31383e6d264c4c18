// The living room's logic per frame while all eight dogs live by themselves: idling, walking
// between their spots, eating and drinking, their mood faces following them; and the same with a
// finger rubbing across the room, so the touch reader casts its rays every frame.
#include <benchmark/benchmark.h>

#include <string>

#include "game/dog/GameIndoorControl.hpp"
#include "game/dog/PLayerIndoorAI.hpp"
#include "game/dog/PlayerIndoorManager.hpp"
#include "game/scenes/GameScenes.hpp"
#include "support/TestWorld.hpp"

namespace {

struct LivelyRoom {
    eng::test::TestWorld w;
    LivelyRoom() {
        game::GameIndoorControl::_currentModel = game::GameModel::MapModel;
        for (char c = 'A'; c <= 'H'; ++c) w->prefs().setInt(std::string("buyDog") + c, 1);
        game::registerGameScenes(w.world());
        w.loadNow("Scene_LivingRoom");
        w.advance(20); // every dog has had its first idle and is out doing something
    }
    int walking() {
        int n = 0;
        for (const auto& dog : game::PlayerIndoorManager::instance->GetAllVisiblePlayer())
            if (auto* ai = dog->getComponent<game::PLayerIndoorAI>())
                n += ai->_current_state == game::PLayerBaseAI::PlayerState::Move;
        return n;
    }
};

void BM_LivingRoomLifeFrame(benchmark::State& state) {
    LivelyRoom room;
    int walked = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        room.w->runFrame(eng::test::TestWorld::kStep);
        if ((++frames & 63) == 0) walked += room.walking();
    }
    state.counters["dogs"] = game::PlayerIndoorManager::instance->GetPlayerLength();
    state.counters["walking"] = frames >= 64 ? static_cast<double>(walked) / static_cast<double>(frames / 64) : 0;
}
BENCHMARK(BM_LivingRoomLifeFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_LivingRoomLifeFrameWithFinger(benchmark::State& state) {
    LivelyRoom room;
    eng::Input& input = room.w->input();
    float x = 200;
    input.setPointer({x, 300}, true);
    for (auto _ : state) {
        x = x > 1100 ? 200 : x + 3;
        input.setPointer({x, 300}, true);
        room.w->runFrame(eng::test::TestWorld::kStep);
    }
    input.setPointer({x, 300}, false);
}
BENCHMARK(BM_LivingRoomLifeFrameWithFinger)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
