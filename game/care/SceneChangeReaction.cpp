#include "game/care/SceneChangeReaction.hpp"

#include "game/dog/PLayerBaseAI.hpp"
#include "game/dog/PlayerIndoorManager.hpp"
#include "game/frame/SceneController.hpp"

namespace game {

void SceneChangeReaction::onCreate() {
    if (!_move_position) _move_position = &object();
}

void SceneChangeReaction::PlayerClick() {
    PlayerIndoorManager* roster = PlayerIndoorManager::instance.get();
    // With a dog picked, the dog takes the player through the door; from the overview, with no
    // dog to send, a tap on the door goes through it at once.
    if (roster && roster->GetCurrentPlayer()) {
        roster->SetPLayerReaction(this, false);
    } else if (!SceneToName.empty()) {
        SceneController::Load(SceneToName);
    }
}

void SceneChangeReaction::SetPLayerReaction(PLayerBaseAI& dog) {
    if (eng::Object* at = _move_position.get()) dog.SetTarget(&at->transform(), this, false);
}

void SceneChangeReaction::PLayerReactionEnd(PLayerBaseAI& dog) {
    if (eng::Object* face = _face_position.get()) dog.PLayerReactionEnd(&face->transform());
    dog.ChangeToIdle();
    // A dog the player let go on the way is no longer taking the player through the door.
    const PlayerIndoorManager* roster = PlayerIndoorManager::instance.get();
    if (!roster || roster->GetCurrentPlayer() != &dog || SceneToName.empty()) return;
    eng::ifLive(SceneController::instance, [&](SceneController& c) { c.LoadingScene(SceneToName); });
}

} // namespace game
