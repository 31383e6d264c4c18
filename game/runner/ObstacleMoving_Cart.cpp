/*
 * Tests visibility each frame until the first success, then keeps moving, even off screen, until
 * it is enabled again.
 */
#include "game/runner/ObstacleMoving_Cart.hpp"

#include "engine/core/World.hpp"
#include "game/runner/OnScreen.hpp"

namespace game {

void ObstacleMoving_Cart::onUpdate() {
    if (!seen_) {
        seen_ = onScreen(world(), transform().position());
        if (!seen_) return;
    }
    transform().translate(-transform().forward() * speed * world().time().delta());
}

} // namespace game
