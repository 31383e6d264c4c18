/*
 * Projects the point to screen coordinates, then checks z as depth and x and y against the screen
 * size, with the borders counted as inside.
 */
#include "game/runner/OnScreen.hpp"

#include "engine/core/World.hpp"
#include "engine/render/Camera.hpp"

namespace game {

bool onScreen(eng::World& world, const eng::Vec3& point) {
    eng::Camera* camera = eng::Camera::main(world);
    if (!camera) return false;
    const eng::Vec3 p = camera->worldToScreenPoint(point);
    const eng::Vec2 size = world.input().screenSize();
    return p.z > 0 && p.z < camera->farClip && p.x >= 0 && p.x <= size.x && p.y >= 0 && p.y <= size.y;
}

} // namespace game
