#pragma once
#include "engine/core/Math.hpp"
#include "game/minigames/breaker/PowerUpBase.hpp"

namespace game::breaker {

// Grows (or, with a negative increase, shrinks) the paddle, never below MinimalPaddleSize.
class ChangeSize : public eng::Clonable<ChangeSize, PowerUpBase> {
public:
    eng::Vec3 SizeIncrease{1, 0, 0};
    eng::Vec3 MinimalPaddleSize{0.4f, 1, 0.4f};

    void OnPickup() override;
};

} // namespace game::breaker
