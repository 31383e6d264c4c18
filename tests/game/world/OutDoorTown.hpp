#pragma once
#include <functional>
#include <string>

#include "engine/anim/Animator.hpp"
#include "game/dog/PLayerBase.hpp"
#include "game/dog/PlayerInfo.hpp"
#include "game/scenes/GameScenes.hpp"
#include "game/world/PlayerOutDoorManager.hpp"
#include "game/world/PlayerOutMove.hpp"
#include "support/TestWorld.hpp"

namespace game::test {

// The real town with the walked dog standing in the park, pad untouched. `before` runs on the
// empty save before the town loads (to own other dogs, say).
struct OutDoorTown {
    eng::test::TestWorld w;

    explicit OutDoorTown(const std::function<void(eng::World&)>& before = {}) {
        registerGameScenes(w.world());
        if (before) before(w.world());
        w.loadNow("Scene_OutDoor");
        w.advance(0.6);
    }

    PLayerBase& dog() { return *PlayerOutDoorManager::instance->GetCurrentPlayer(); }
    PlayerOutMove& move() { return *dog().getComponent<PlayerOutMove>(); }
    PlayerInfo& info() { return *dog().info; }
    void push(eng::Vec2 d) { w->input().setPadDirection(d); }
    // Puts the dog on the ground at a spot, facing +z, and lets it settle.
    void placeDog(eng::Vec3 at) {
        dog().transform().setPosition(at);
        dog().transform().setEulerAngles({0, 0, 0});
        move().lastpos = at;
        w.step(3);
    }
};

} // namespace game::test
