/*
 * Scales the step by frame time, so frame rate doesn't change the pace.
 */
#include "game/runner/ObstacleMoving.hpp"

#include "engine/core/World.hpp"

namespace game {

void ObstacleMoving::onUpdate() { transform().translate(-transform().forward() * speed * world().time().delta()); }

} // namespace game
