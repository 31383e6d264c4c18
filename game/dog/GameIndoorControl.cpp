#include "game/dog/GameIndoorControl.hpp"

namespace game {

eng::Ref<GameIndoorControl> GameIndoorControl::instance;
GameModel GameIndoorControl::_currentModel = GameModel::MapModel;

} // namespace game
