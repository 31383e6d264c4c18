/*
 * Opens the treadmill panel and raises ShowOnBelt with the belt's transform, once the current dog
 * is found to be under steering.
 */
#include "game/care/PaoBuJIReaction.hpp"

#include "game/dog/PLayerMove.hpp"
#include "game/dog/PlayerIndoorManager.hpp"

namespace game {

void PaoBuJIReaction::PlayerClick() {
    const PlayerIndoorManager* roster = PlayerIndoorManager::instance.get();
    const PLayerBase* dog = roster ? roster->GetCurrentPlayer() : nullptr;
    const auto* steering = dog ? dog->getComponent<PLayerMove>() : nullptr;
    // A picked dog is not enough: its PLayerMove must be present and enabled.
    if (!steering || !steering->enabled()) return;
    eng::ifLive(_uipaobuji, [](eng::Object& panel) { panel.setActive(true); });
    if (eng::Object* belt = _move_position.get()) ShowOnBelt.raise(belt->transform());
}

} // namespace game
