/*
 * Schedules its object's destruction once, life_time after the start.
 */
#include "game/minigames/breaker/partical_destory.hpp"

#include "engine/core/World.hpp"

namespace game::breaker {

void partical_destory::onStart() { world().destroy(object(), life_time); }

} // namespace game::breaker
