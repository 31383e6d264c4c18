/*
 * Moves the object in a straight line, one speed-sized step per frame.
 */
#include "game/frame/camTargetMovement.hpp"

#include "engine/core/World.hpp"

namespace game {

void camTargetMovement::onStart() { thisTrans = &object(); }

void camTargetMovement::onUpdate() {
    eng::Vec3& at = object().transform().localPosition;
    const eng::Vec3 toGo = targetPosition - at;
    const float distance = glm::length(toGo);
    const float step = speed * world().time().delta();
    // The last step lands exactly on the target, so the equality test below can succeed; it also
    // keeps a zero distance out of the division.
    at = distance <= step ? targetPosition : at + toGo / distance * step;
    if (at == targetPosition) setEnabled(false);
}

} // namespace game
