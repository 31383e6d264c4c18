/*
 * Eases one value toward the sideways tilt and turns it into the object's local pitch and yaw.
 */
#include "game/frame/rotateCameraOnAcceleration.hpp"

#include <cmath>

#include "engine/core/World.hpp"

namespace game {

void rotateCameraOnAcceleration::onUpdate() {
    const eng::Input& input = world().input();
    float tilt = input.acceleration().x;
    if (std::abs(tilt) < 1e-3f) tilt = input.controllerDirection().x;
    const float t = world().time().delta() * 0.1f;
    // With tilt 1 the goal is 5; a 0.02 s frame moves target from 0 to 0.01.
    target += (tilt * 5 - target) * t;
    object().transform().setLocalEulerAngles({-target, target * 5, 0});
    targetRotation = object().transform().localRotation;
}

} // namespace game
