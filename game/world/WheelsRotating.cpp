/*
 * Scales the turn by frame time, so speed doesn't depend on frame rate.
 */
#include "game/world/WheelsRotating.hpp"

#include "engine/core/World.hpp"

namespace game {

void WheelsRotating::onUpdate() {
    if (isVisible) transform().rotate({0, 0, kDegreesPerSecond * world().time().delta()});
}

} // namespace game
