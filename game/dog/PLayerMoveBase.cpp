#include "game/dog/PLayerMoveBase.hpp"

#include "engine/core/World.hpp"

namespace game {

void PLayerMoveBase::onCreate() {
    PLayerBase::onCreate();
    if (!_camera) _camera = world().findObjectOfType<ThirdPersonCameraRig>();
}

// Again once the whole scene is up: a rig built after the dog is not found while it is created.
void PLayerMoveBase::onStart() {
    if (!_camera) _camera = world().findObjectOfType<ThirdPersonCameraRig>();
}

void PLayerMoveBase::CheckPlayerState() {
    switch (_current_state) {
    case PlayerState::Move: CheckMove(); break;
    case PlayerState::Idle: CheckIdle(); break;
    }
}

} // namespace game
