#include "game/minigames/breaker/ExtraBall.hpp"

#include "engine/core/World.hpp"
#include "game/minigames/breaker/Ball.hpp"

namespace game::breaker {

void ExtraBall::OnPickup() {
    const eng::Object* original = BallTemplate.get();
    if (!original) return;
    eng::Object& copy = world().instantiate(*original);
    const eng::Vec3 at = transform().position();
    // Just above the paddle's catch, so the new ball does not start inside it.
    copy.transform().localPosition = {at.x, at.y + 1.5f, original->transform().localPosition.z};
    if (auto* ball = copy.getComponent<Ball>()) ball->Launch();
}

} // namespace game::breaker
