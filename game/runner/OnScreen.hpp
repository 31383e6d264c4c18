#pragma once
#include "engine/core/Math.hpp"

namespace eng {
class World;
}

namespace game {

// Whether a point is in the main camera's picture: in front of it, inside the screen and
// within its far plane. False when the scene has no main camera.
bool onScreen(eng::World& world, const eng::Vec3& point);

} // namespace game
