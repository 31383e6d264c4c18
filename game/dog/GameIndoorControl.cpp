#include "game/dog/GameIndoorControl.hpp"

#include "game/dog/PlayerIndoorManager.hpp"

namespace game {

eng::Ref<GameIndoorControl> GameIndoorControl::instance;
GameModel GameIndoorControl::_currentModel = GameModel::MapModel;

void GameIndoorControl::SetGameMapModelToSlectPlayerModel(int player_tag, bool /*is_first*/) {
    eng::ifLive(PlayerIndoorManager::instance, [&](PlayerIndoorManager& roster) { roster.SetCurrentPLayer(player_tag, false); });
}

} // namespace game
