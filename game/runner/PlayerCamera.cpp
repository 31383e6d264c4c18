/*
 * Follows the dog in the physics step, but only while the game state is Playing and a target is
 * set. CameraReadyGo supplies the target, and PlayerController switches currentCam when flight
 * starts and ends. The camPosition fields hold the eased position between steps.
 */
#include "game/runner/PlayerCamera.hpp"

#include "engine/core/World.hpp"
#include "game/runner/GameController.hpp"
#include "game/runner/PlayerController.hpp"

namespace game {

eng::Ref<PlayerCamera> PlayerCamera::Static;

namespace {
// Covers a fixed share of the remaining distance per call: from 0 to 2 with factor 0.12 gives
// 0.24, then about 0.45.
float approach(float from, float to, float factor) { return from + (to - from) * factor; }
} // namespace

void PlayerCamera::onCreate() {
    Static = this;
    const eng::Vec3 p = transform().position();
    camPositionX = p.x;
    camPositionY = p.y;
    camPositionZ = p.z;
}

void PlayerCamera::onDestroy() {
    if (Static == this) Static = nullptr;
}

eng::Routine PlayerCamera::CameraReadyGo(PlayerController& pc) {
    targetTrans = pc.object().findChild("CameraTarget");
    co_await eng::nextFrame();
}

void PlayerCamera::onFixedUpdate() {
    eng::Object* target = targetTrans.get();
    GameController* game = GameController::Static.get();
    if (!target || !game || game->currentGameState != RunnerGameState::Playing) return;
    const eng::Vec3 t = target->transform().position();
    switch (currentCam) {
    case Cam::NormalCam:
        camPositionX = approach(camPositionX, t.x, camChangeSpeedX);
        camPositionY = approach(camPositionY, t.y + offset.y, camChangeSpeedY);
        camPositionZ = approach(camPositionZ, t.z, camChangeSpeedZ);
        // The dog's "CameraTarget" sits behind it, so following its z keeps the camera back.
        transform().setPosition({camPositionX, camPositionY, camPositionZ});
        break;
    case Cam::flyModeCam:
        camPositionX = approach(camPositionX, t.x, camChangeSpeedX);
        camPositionY = approach(camPositionY, t.y + offset.y, flyCamChangeY);
        // Flight places the camera at the exact z below; the eased value is kept current so that
        // NormalCam can carry on from it.
        camPositionZ = approach(camPositionZ, t.z - flyModeOffset.z, camChangeSpeedZ);
        transform().setPosition({camPositionX, camPositionY + flyModeOffset.y, t.z - flyModeOffset.z});
        break;
    default: break;
    }
}

} // namespace game
