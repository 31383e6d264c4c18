/*
 * Widens the main camera's culling angle while this component is enabled and leaves its drawing
 * angle alone.
 */
#include "game/frame/cullFixer.hpp"

#include "engine/core/World.hpp"
#include "engine/render/Camera.hpp"

namespace game {

void cullFixer::onStart() {
    eng::Camera* camera = eng::Camera::main(world());
    if (!camera) return;
    camera_ = camera;
    originalValue = camera->fieldOfView;
    camera->cullingFieldOfView = kCullingFieldOfView;
}

void cullFixer::onEnable() {
    // Before onStart has found the camera this does nothing, so onStart sets the angle itself.
    eng::ifLive(camera_, [](eng::Camera& c) { c.cullingFieldOfView = kCullingFieldOfView; });
}

void cullFixer::onDisable() {
    eng::ifLive(camera_, [](eng::Camera& c) { c.cullingFieldOfView = 0; });
}

} // namespace game
