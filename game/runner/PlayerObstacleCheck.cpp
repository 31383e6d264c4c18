/*
 * Casts two sideways rays from around the dog and reports whether either meets an obstacle; side
 * is -1 for left and 1 for right.
 */
#include "game/runner/PlayerObstacleCheck.hpp"

#include "engine/core/World.hpp"
#include "engine/physics/Physics.hpp"
#include "game/runner/RunnerTypes.hpp"

namespace game {

bool PlayerObstacleCheck::check(float side) {
    const eng::Vec3 at = transform().position();
    const eng::Vec3 direction = transform().right() * side;
    // Leaves out the dog's own layer, so that its collider cannot block the rays.
    const eng::LayerMask notDog = ~world().layers().mask({"Player"});
    auto blocked = [&](const eng::Vec3& from) {
        const auto hit = eng::Physics::of(world()).raycast({from, direction}, rayLength, notDog);
        return hit && tagHas(hit->collider->object(), "Obstacle");
    };
    // The offset is added along the world axes and does not turn with the dog.
    firstHit = blocked(at + charPositionOffset);
    SecondHIt = blocked(at - charPositionOffset);
    // A left check leaves this flag as it was, while firstHit and SecondHIt are overwritten by
    // both checks.
    if (side > 0) ObstacleAtRightSide = firstHit || SecondHIt;
    return firstHit || SecondHIt;
}

} // namespace game
