#pragma once
#include "engine/core/Ref.hpp"
#include "game/minigames/breaker/BallHitReceiver.hpp"

namespace game::breaker {

// A coin block: each hit pays a coin and drops effect_obj (a coin sparkle or a power-up).
class DropPowerUpOnHit : public eng::Clonable<DropPowerUpOnHit, BallHitReceiver> {
public:
    eng::Ref<eng::Object> effect_obj;

    void OnBallHit(Ball& ball, const eng::Contact2D& contact) override;
};

} // namespace game::breaker
