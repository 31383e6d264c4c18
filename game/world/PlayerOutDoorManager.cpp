/*
 * Sets up the walk with a single visible dog and passes the player's commands on to it. On
 * creation the listed dogs are switched off, the bought ones are gathered, and the chosen one is
 * switched back on and given to the camera. The command methods then reach that dog's
 * PlayerOutMove, and do nothing when no dog was chosen or it lacks that component.
 */
#include "game/world/PlayerOutDoorManager.hpp"

#include "engine/core/World.hpp"
#include "game/dog/PLayerBase.hpp"
#include "game/dog/PlayerIndoorManager.hpp"
#include "game/dog/PlayerInfo.hpp"
#include "game/frame/ThirdPersonCameraRig.hpp"
#include "game/world/PlayerOutMove.hpp"

namespace game {

namespace {
// The dog's profile, also before the dog's own creation hook has looked it up.
} // namespace

eng::Ref<PlayerOutDoorManager> PlayerOutDoorManager::instance;

void PlayerOutDoorManager::onCreate() {
    instance = this;
    InitPlayerVisible();
}

void PlayerOutDoorManager::onDestroy() {
    // Another manager may have taken the slot since, so it is cleared only while it still points
    // here.
    if (instance.get() == this) instance = nullptr;
}

PLayerBase* PlayerOutDoorManager::ChooseDog(const std::vector<eng::Ref<PLayerBase>>& owned,
                                            const std::string& currentName) {
    PLayerBase* first = nullptr;
    for (const auto& ref : owned) {
        PLayerBase* dog = ref.get();
        if (!dog) continue;
        if (!first) first = dog;
        if (currentName.empty()) break;
        const PlayerInfo* info = dog->profile();
        // The dog's name is looked for inside the selection, not the reverse: a selection of
        // "DogB2" picks a dog named "DogB".
        if (info && currentName.find(info->PlayerName) != std::string::npos) return dog;
    }
    return first;
}

void PlayerOutDoorManager::InitPlayerVisible() {
    if (_player_move.empty()) return;
    // Rebuilt from scratch, so a repeated call does not list a dog twice.
    _player_move_snap.clear();
    for (const auto& ref : _player_move) {
        PLayerBase* dog = ref.get();
        if (!dog) continue;
        if (PlayerInfo* info = dog->profile(); info && info->IsBuy()) _player_move_snap.emplace_back(dog);
        // Bought or not, each dog is hidden first; the chosen one comes back below.
        dog->object().setActive(false);
    }
    _current_player = ChooseDog(_player_move_snap, PlayerIndoorManager::CurrentPlayerName);
    PLayerBase* dog = _current_player.get();
    if (!dog) return;
    dog->object().setActive(true);
    eng::ifLive(_camera, [&](ThirdPersonCameraRig& rig) { rig.SetAnchor(&dog->object()); });
    // The sky of the day and weather follows the walked dog once it exists; none yet.
}

void PlayerOutDoorManager::SetCurrentPlayerRunOrWalk(bool run) {
    if (PLayerBase* dog = _current_player.get())
        if (auto* move = dog->getComponent<PlayerOutMove>()) move->SetIsCanRun(run);
}

void PlayerOutDoorManager::SetCurrentPlayerJump() {
    if (PLayerBase* dog = _current_player.get())
        if (auto* move = dog->getComponent<PlayerOutMove>()) move->SetPlayerJump();
}

void PlayerOutDoorManager::SetCurrentPlayerHit() {
    if (PLayerBase* dog = _current_player.get())
        if (auto* move = dog->getComponent<PlayerOutMove>()) move->SetPlayerHit();
}

} // namespace game
