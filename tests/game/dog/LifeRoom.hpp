#pragma once
#include <string>

#include "game/dog/GameIndoorControl.hpp"
#include "game/dog/PLayerIndoorAI.hpp"
#include "game/dog/PlayerInfo.hpp"
#include "game/frame/GameSaveManager.hpp"
#include "game/frame/Singleton.hpp"
#include "tests/game/dog/SteeredRoom.hpp"

namespace game::test {

// The indoor mode is static and outlives a room; every room here starts and ends on the map.
struct MapModeAround {
    MapModeAround() { GameIndoorControl::_currentModel = GameModel::MapModel; }
    ~MapModeAround() { GameIndoorControl::_currentModel = GameModel::MapModel; }
};

// The real living room on a fresh save, DogA on its slot acting on its own, nobody picked.
struct LifeRoom : MapModeAround, SteeredRoom {
    using State = PLayerBaseAI::PlayerState;

    LifeRoom() : SteeredRoom(false) {}

    PLayerIndoorAI& ai() { return *dog().getComponent<PLayerIndoorAI>(); }
    PlayerInfo& info() { return *dog().getComponent<PlayerInfo>(); }
    GameIndoorControl& control() { return *GameIndoorControl::instance; }
    GameSaveManager& save() { return *Singleton<GameSaveManager>::Instance(); }
    int coins() { return save().getCurrentCoin(); }
    float stored(const std::string& stat) { return w->prefs().getFloat("DogA" + stat, -1); }
    // The dog stays on its own until told otherwise.
    void noSpots() {
        for (eng::Object* spot : roster()._player_reaction.at(0)->children()) spot->setActive(false);
    }
};

} // namespace game::test
