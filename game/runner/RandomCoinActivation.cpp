/*
 * Shows one of two coin groups and hides the other whenever the component is enabled.
 */
#include "game/runner/RandomCoinActivation.hpp"

#include "engine/core/World.hpp"

namespace game {

void RandomCoinActivation::onEnable() {
    // The upper bound is exclusive: of 1 to 4, the values 1 and 2 choose the second group.
    const bool second = world().random().range(1, 5) < 3;
    eng::ifLive(group1, [second](eng::Object& o) { o.setActive(!second); });
    eng::ifLive(group2, [second](eng::Object& o) { o.setActive(second); });
}

} // namespace game
