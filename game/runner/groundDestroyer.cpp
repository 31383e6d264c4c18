/*
 * Checks at intervals whether the runner has left this object more than behindDistance behind
 * along z, then destroys it.
 */
#include "game/runner/groundDestroyer.hpp"

#include "engine/core/World.hpp"
#include "game/runner/PlayerController.hpp"

namespace game {

void groundDestroyer::onCreate() {
    thisTrans = &object();
    bind("Check", &groundDestroyer::Check);
}

void groundDestroyer::onStart() { invokeRepeating("Check", 2, 1.5f); }

void groundDestroyer::Check() {
    if (!canBeDestroyed || world().time().sinceSceneLoad() <= 0.5) return;
    if (PlayerController::thisPosition.z - transform().localPosition.z <= behindDistance) return;
    // Cleared first, so a further Check returns at its first test.
    canBeDestroyed = false;
    world().destroy(object());
}

} // namespace game
