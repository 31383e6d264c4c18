#include "game/dog/PLayerMoveBase.hpp"

#include "engine/core/World.hpp"

namespace game {

void PLayerMoveBase::onCreate() {
    PLayerBase::onCreate();
    if (!_camera) _camera = world().findObjectOfType<ThirdPersonCameraRig>();
}

// The rig follows this dog's steering only while it is switched on.
void PLayerMoveBase::onEnable() {
    eng::ifLive(_camera, [this](ThirdPersonCameraRig& rig) { rig.SetSteered(object(), true); });
}

void PLayerMoveBase::onDisable() {
    eng::ifLive(_camera, [this](ThirdPersonCameraRig& rig) { rig.SetSteered(object(), false); });
}

// Again once the whole scene is up: a rig built after the dog is not found while it is created.
void PLayerMoveBase::onStart() {
    if (_camera) return;
    _camera = world().findObjectOfType<ThirdPersonCameraRig>();
    if (isActiveAndEnabled())
        eng::ifLive(_camera, [this](ThirdPersonCameraRig& rig) { rig.SetSteered(object(), true); });
}

void PLayerMoveBase::CheckPlayerState() {
    switch (_current_state) {
    case PlayerState::Move: CheckMove(); break;
    case PlayerState::Idle: CheckIdle(); break;
    }
}

} // namespace game
