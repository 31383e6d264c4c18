#include "game/house/UIReplaceFurnitureHouse.hpp"

namespace game {

eng::Ref<UIReplaceFurnitureHouse> UIReplaceFurnitureHouse::instance;

} // namespace game
