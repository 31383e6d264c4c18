/*
 * Moves a part off the straight course after the frame's other movement, by an offset that grows
 * with the square of its distance ahead.
 */
#include "game/runner/CurveBend.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/World.hpp"
#include "game/runner/CurveController.hpp"
#include "game/runner/PlayerController.hpp"

namespace game {

eng::Vec3 CurveBend::Offset(float ahead, float curvatureX, float curvatureY) {
    // Points behind the dog get no offset. Curvature 2 at 50 ahead gives 2 * 0.0004 * 2500 = 2
    // units.
    const float d = std::max(ahead, 0.0f);
    return {curvatureX * kScale * d * d, curvatureY * kScale * d * d, 0};
}

void CurveBend::onStart() {
    restPosition_ = transform().localPosition;
    restRotation_ = transform().localRotation;
}

void CurveBend::onLateUpdate() {
    // Starts again from the rest pose, or the bends would add up frame after frame.
    transform().localPosition = restPosition_;
    transform().localRotation = restRotation_;
    const float cx = CurveController::CurvatureX, cy = CurveController::CurvatureY;
    if (cx == 0 && cy == 0) return;
    const eng::Vec3 anchor = transform().position();
    const float ahead = anchor.z - PlayerController::thisPosition.z;
    if (ahead <= 0) return;
    // The slope of the bend at this distance turns the part with it.
    const float yaw = std::atan(2 * cx * kScale * ahead) * 57.29578f;
    const float pitch = -std::atan(2 * cy * kScale * ahead) * 57.29578f;
    const eng::Quat world = eng::quatFromEuler({pitch, yaw, 0}) * transform().rotation();
    transform().setPosition(anchor + Offset(ahead, cx, cy));
    transform().setRotation(world);
}

} // namespace game
