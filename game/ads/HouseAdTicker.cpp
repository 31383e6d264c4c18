/*
 * Passes the world's real time to the provider's tick() while the provider exists.
 */
#include "game/ads/HouseAdTicker.hpp"

#include "engine/core/World.hpp"
#include "game/ads/HouseAdProvider.hpp"

namespace game {

void HouseAdTicker::afterUpdate(eng::World& world) {
    if (auto provider = provider_.lock()) provider->tick(world.time().realtime());
}

} // namespace game
