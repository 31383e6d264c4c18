/*
 * Resizes the paddle it finds in the world when the power-up is caught.
 */
#include "game/minigames/breaker/ChangeSize.hpp"

#include <algorithm>

#include "engine/core/World.hpp"
#include "game/minigames/breaker/Paddle.hpp"

namespace game::breaker {

void ChangeSize::OnPickup() {
    Paddle* paddle = world().findObjectOfType<Paddle>();
    if (!paddle) return;
    // The minimum holds per axis: 1 - 0.8 = 0.2 in x becomes 0.4.
    paddle->SetScale(glm::max(paddle->transform().localScale + SizeIncrease, MinimalPaddleSize));
}

} // namespace game::breaker
