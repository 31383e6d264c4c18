#include "game/ui/UIPaompt.hpp"

namespace game {

eng::Ref<UIPaompt> UIPaompt::instance;

} // namespace game
