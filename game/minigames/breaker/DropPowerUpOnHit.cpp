/*
 * Answers a ball hit by paying one coin to the live game manager and placing a copy of effect_obj
 * at the block.
 */
#include "game/minigames/breaker/DropPowerUpOnHit.hpp"

#include "engine/core/World.hpp"
#include "game/minigames/breaker/GameBreakManager.hpp"

namespace game::breaker {

void DropPowerUpOnHit::OnBallHit(Ball&, const eng::Contact2D&) {
    // Paid even when effect_obj is unset.
    eng::ifLive(GameBreakManager::instance, [](GameBreakManager& game) { game.SetCoin(1); });
    if (const eng::Object* effect = effect_obj.get()) {
        eng::Object& drop = world().instantiate(*effect);
        drop.transform().localPosition = transform().position();
    }
}

} // namespace game::breaker
