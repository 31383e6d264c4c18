#include "game/house/UIReplaceFurintureDogHouse.hpp"

namespace game {

eng::Ref<UIReplaceFurintureDogHouse> UIReplaceFurintureDogHouse::instance;

} // namespace game
