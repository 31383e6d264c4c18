#include "game/minigames/breaker/ScreenShaker.hpp"

#include "engine/core/World.hpp"

namespace game::breaker {

void ScreenShaker::onStart() { rest_ = transform().localPosition; }

void ScreenShaker::Shake(eng::Vec2 power) { velocity += power; }

void ScreenShaker::Advance(float dt) {
    // The spring's pull and the drag are forces: they act over the frame's time, so the shake
    // settles the same way at any frame rate.
    velocity -= (position * Elasticity + velocity * Drag) * dt;
    position += velocity * dt;
}

void ScreenShaker::onUpdate() {
    Advance(world().time().delta());
    transform().localPosition = rest_ + eng::Vec3{position.x, position.y, 0};
}

} // namespace game::breaker
