/*
 * Sends the current dog to this spot and settles it on arrival, through the indoor AI where the
 * dog has one and with a plain idle otherwise.
 */
#include "game/care/MoveReaction.hpp"

#include "game/dog/PLayerIndoorAI.hpp"
#include "game/dog/PlayerIndoorManager.hpp"

namespace game {

// The spot itself is the standing point; a position set in the scene is overwritten.
void MoveReaction::onCreate() { _move_position = &object(); }

void MoveReaction::PlayerClick() {
    eng::ifLive(PlayerIndoorManager::instance, [&](PlayerIndoorManager& r) { r.SetPLayerReaction(this, false); });
}

void MoveReaction::SetPLayerReaction(PLayerBaseAI& dog) {
    if (eng::Object* at = _move_position.get()) dog.SetTarget(&at->transform(), this, false);
}

void MoveReaction::PLayerReactionEnd(PLayerBaseAI& dog) {
    // Without a face position the dog skips the turn but still settles.
    if (eng::Object* face = _face_position.get()) dog.PLayerReactionEnd(&face->transform());
    if (auto* indoor = dog.getComponent<PLayerIndoorAI>())
        indoor->SetPlayStandOrSitDown();
    else
        dog.ChangeToIdle();
}

} // namespace game
