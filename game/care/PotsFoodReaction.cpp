#include "game/care/PotsFoodReaction.hpp"

#include "game/dog/PLayerBaseAI.hpp"
#include "game/dog/PlayerIndoorManager.hpp"

namespace game {

void PotsFoodReaction::PlayerClick() {
    eng::ifLive(PlayerIndoorManager::instance, [&](PlayerIndoorManager& r) { r.SetPLayerReaction(this, false); });
}

void PotsFoodReaction::SetPLayerReaction(PLayerBaseAI& dog) {
    if (eng::Object* at = _move_position.get()) dog.SetTarget(&at->transform(), this, false);
}

void PotsFoodReaction::PLayerReactionEnd(PLayerBaseAI& dog) {
    if (eng::Object* face = _face_position.get()) dog.PLayerReactionEnd(&face->transform());
    dog.ChangeToEatFood();
}

} // namespace game
