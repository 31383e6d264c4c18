#include "game/runner/ObstacleMoving_Cart.hpp"

#include "engine/core/World.hpp"
#include "engine/render/Camera.hpp"

namespace game {

void ObstacleMoving_Cart::onUpdate() {
    if (!seen_) {
        // On screen: in front of the camera, inside the picture and within its far plane.
        eng::Camera* camera = eng::Camera::main(world());
        if (!camera) return;
        const eng::Vec3 p = camera->worldToScreenPoint(transform().position());
        const eng::Vec2 size = world().input().screenSize();
        seen_ = p.z > 0 && p.z < camera->farClip && p.x >= 0 && p.x <= size.x && p.y >= 0 && p.y <= size.y;
        if (!seen_) return;
    }
    transform().translate(-transform().forward() * speed * world().time().delta());
}

} // namespace game
