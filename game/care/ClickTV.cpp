/*
 * Loads `scene1` on a tap unless the roster has a current dog; a missing roster counts as no dog,
 * so the scene still loads.
 */
#include "game/care/ClickTV.hpp"

#include "game/dog/PlayerIndoorManager.hpp"
#include "game/frame/SceneController.hpp"

namespace game {

void ClickTV::Click() {
    const PlayerIndoorManager* roster = PlayerIndoorManager::instance.get();
    if (roster && roster->GetCurrentPlayer()) return;
    eng::ifLive(SceneController::instance, [&](SceneController& c) { c.LoadingScene(scene1); });
}

} // namespace game
