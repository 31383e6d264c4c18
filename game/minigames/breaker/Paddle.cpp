/*
 * Moves the paddle to the held pointer and keeps its collider in step with its scale. onUpdate
 * turns the pointer into a point on the field and MoveTo limits it, while size changes go through
 * SetScale.
 */
#include "game/minigames/breaker/Paddle.hpp"

#include <algorithm>

#include "engine/core/World.hpp"
#include "engine/input/Input.hpp"
#include "engine/physics2d/Body2D.hpp"
#include "engine/physics2d/Collider2D.hpp"
#include "engine/ui/UiSystem.hpp"
#include "game/minigames/breaker/Ball.hpp"

namespace game::breaker {

// Feeding the scale back in gives the collider its size from the start.
void Paddle::onStart() { SetScale(transform().localScale); }

void Paddle::onUpdate() {
    const eng::Input& input = world().input();
    if (input.pointerHeld() && !isFirstTap && !eng::UiSystem::of(world()).pointerOverUi(input.pointerPosition()))
        if (const auto hit = PointerOnField(world(), transform().position().z)) MoveTo(hit->x);
    if (input.pointerUp()) isFirstTap = false;
}

void Paddle::MoveTo(float x) {
    // With a freedom of 19.25, a pointer at x = 25 leaves the paddle at 19.25.
    const float clamped = std::clamp(x, -freedom, freedom);
    if (auto* body = getComponent<eng::Body2D>()) {
        body->teleport({clamped, body->position().y});
        return;
    }
    transform().localPosition.x = clamped;
}

void Paddle::SetScale(eng::Vec3 scale) {
    transform().localScale = scale;
    // Box2D shapes do not scale with the object: the box is made again at the new size.
    if (auto* box = getComponent<eng::BoxCollider2D>()) {
        // Worked out from baseSize so repeated changes do not compound: 5 wide at scale 2 is 10.
        box->size = baseSize * eng::Vec2{scale.x, scale.y};
        // A box that was disabled stays so.
        if (box->enabled()) {
            box->setEnabled(false);
            box->setEnabled(true);
        }
    }
}

} // namespace game::breaker
