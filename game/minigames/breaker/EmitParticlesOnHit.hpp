#pragma once
#include "game/minigames/breaker/BallHitReceiver.hpp"

namespace game::breaker {

// On the paddle: a spray of sparks where the ball lands, and the combo starts again.
class EmitParticlesOnHit : public eng::Clonable<EmitParticlesOnHit, BallHitReceiver> {
public:
    int NumberOfParticles = 30;

    void OnBallHit(Ball& ball, const eng::Contact2D& contact) override;
};

} // namespace game::breaker
