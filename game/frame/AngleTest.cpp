/*
 * Shows atan2(start x, end x) in degrees each frame while both objects exist; equal positive
 * values read 45.
 */
#include "game/frame/AngleTest.hpp"

#include <cmath>

#include "engine/core/World.hpp"

namespace game {

void AngleTest::onUpdate() {
    if (!start || !end) return;
    const float degrees = glm::degrees(std::atan2(start->transform().position().x, end->transform().position().x));
    eng::ifLive(angleTxt, [degrees](eng::UiLabel& l) { l.text = std::to_string(degrees); });
}

} // namespace game
