/*
 * Rounds the stored best distance up for display: 1234.2 shows as 1235, and no stored value shows
 * 0.
 */
#include "game/runner/BeatDistance.hpp"

#include <cmath>
#include <string>

#include "engine/core/World.hpp"
#include "engine/ui/UiLabel.hpp"

namespace game {

void BeatDistance::onEnable() {
    const float best = world().prefs().getFloat("BestDistance", 0);
    eng::ifLive(label, [best](eng::UiLabel& l) { l.text = std::to_string(static_cast<long>(std::ceil(best))); });
}

} // namespace game
