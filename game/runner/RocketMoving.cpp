/*
 * Moves the rocket against its forward axis while it is on screen; at speed 5, a 0.02 second frame
 * moves it 0.1.
 */
#include "game/runner/RocketMoving.hpp"

#include "engine/core/World.hpp"
#include "game/runner/OnScreen.hpp"

namespace game {

void RocketMoving::onUpdate() {
    if (!onScreen(world(), transform().position())) return;
    transform().translate(-transform().forward() * speed * world().time().delta());
}

} // namespace game
