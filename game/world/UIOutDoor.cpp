#include "game/world/UIOutDoor.hpp"

namespace game {

eng::Ref<UIOutDoor> UIOutDoor::instance;

} // namespace game
