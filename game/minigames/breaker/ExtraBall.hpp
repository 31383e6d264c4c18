#pragma once
#include "engine/core/Ref.hpp"
#include "game/minigames/breaker/PowerUpBase.hpp"

namespace game::breaker {

// A second (third, ...) ball, launched from where the power-up was caught.
class ExtraBall : public eng::Clonable<ExtraBall, PowerUpBase> {
public:
    eng::Ref<eng::Object> BallTemplate;

    void OnPickup() override;
};

} // namespace game::breaker
