#include "game/house/ChangeStoreUI.hpp"

namespace game {

eng::Ref<ChangeStoreUI> ChangeStoreUI::instance;

} // namespace game
