/*
 * Answers a ball hit with sparks at the contact point and a reset of the shared combo.
 */
#include "game/minigames/breaker/EmitParticlesOnHit.hpp"

#include "engine/core/World.hpp"
#include "engine/render/ParticleEmitter.hpp"
#include "game/minigames/breaker/GameBreakManager.hpp"

namespace game::breaker {

void EmitParticlesOnHit::OnBallHit(Ball&, const eng::Contact2D& contact) {
    if (auto* sparks = object().getComponentInChildren<eng::ParticleEmitter>()) {
        // The contact has no depth, so the emitter keeps its own z.
        sparks->transform().setPosition({contact.point.x, contact.point.y, sparks->transform().position().z});
        sparks->emit(NumberOfParticles);
    }
    // Runs with or without an emitter.
    GameBreakManager::ResetCombo();
}

} // namespace game::breaker
