#pragma once
#include <string>

#include "engine/anim/Animator.hpp"
#include "game/dog/PLayerMove.hpp"
#include "game/dog/PlayerAniController.hpp"
#include "game/dog/PlayerIndoorManager.hpp"
#include "game/frame/ThirdPersonCameraRig.hpp"
#include "game/scenes/GameScenes.hpp"
#include "support/TestWorld.hpp"

namespace game::test {

// The real living room with DogA current and steered by the player, idling, pad untouched.
struct SteeredRoom {
    eng::test::TestWorld w;

    explicit SteeredRoom(bool steer = true) {
        registerGameScenes(w.world());
        w.loadNow("Scene_LivingRoom");
        w.advance(0.3); // the roster lets its dogs settle
        // The animation driver remembers what it played only when it has an animator to play on.
        PlayerAniController& ani = *dog().getComponent<PlayerAniController>();
        if (!ani.gameobj_animtor) ani.gameobj_animtor = &dog().addComponent<eng::Animator>();
        if (!steer) return;
        roster().SetCurrentPLayer(0, true);
        // In the open middle of the room, facing right as seen from the overview.
        dog().transform().setPosition(kOpenFloor);
        w.step(2);
    }

    static constexpr eng::Vec3 kOpenFloor{0.5f, 0, 1.0f};

    PlayerIndoorManager& roster() { return *PlayerIndoorManager::instance; }
    eng::Object& dog() { return roster()._player_move.at(0)->object(); }
    PLayerMove& move() { return *dog().getComponent<PLayerMove>(); }
    ThirdPersonCameraRig& rig() { return *roster()._camera; }
    void push(eng::Vec2 d) { w->input().setPadDirection(d); }
    const std::string& playing() { return dog().getComponent<PlayerAniController>()->m_currentAniClip; }
    float yaw() { return dog().transform().eulerAngles().y; }
};

// An angle difference in (-180, 180].
inline float turned(float from, float to) {
    float d = to - from;
    while (d > 180) d -= 360;
    while (d <= -180) d += 360;
    return d;
}

} // namespace game::test
