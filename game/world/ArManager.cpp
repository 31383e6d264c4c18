#include "game/world/ArManager.hpp"

#include "engine/core/World.hpp"
#include "game/dog/PLayerBase.hpp"
#include "game/dog/PlayerAniController.hpp"
#include "game/dog/PlayerIndoorManager.hpp"
#include "game/dog/PlayerInfo.hpp"
#include "game/world/PlayerOutDoorManager.hpp"

namespace game {

namespace {
// The dog's profile, also before the dog's own creation hook has looked it up.
} // namespace

eng::Ref<ArManager> ArManager::instance;

ArManager::ArManager() { bind("PlayIdle", &ArManager::PlayIdle); }

void ArManager::onCreate() { instance = this; }

void ArManager::onDestroy() {
    if (instance.get() == this) instance = nullptr;
}

void ArManager::onStart() {
    InitPlayerVisible();
    invokeRepeating("PlayIdle", 0.5f, kIdleEvery);
}

void ArManager::InitPlayerVisible() {
    if (_player_move.empty()) return;
    _player_move_snap.clear();
    for (const auto& ref : _player_move) {
        PLayerBase* dog = ref.get();
        if (!dog) continue;
        PlayerInfo* info = dog->profile();
        // Chosen as the walk chooses: a dog's "selected" mark lives only in the room, so a fresh
        // scene would find none.
        if (info && info->IsBuy()) _player_move_snap.emplace_back(dog);
        dog->object().setActive(false);
    }
    _current_player = PlayerOutDoorManager::ChooseDog(_player_move_snap, PlayerIndoorManager::CurrentPlayerName);
    PLayerBase* dog = _current_player.get();
    if (!dog) return;
    dog->object().setActive(true);
    _anictl = dog->m_Animation.get();
}

void ArManager::PlayIdle() {
    eng::ifLive(_anictl, [](PlayerAniController& a) { a.MStartIdleAnimation(); });
}

} // namespace game
