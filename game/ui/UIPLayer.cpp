#include "game/ui/UIPLayer.hpp"

namespace game {

eng::Ref<UIPLayer> UIPLayer::instance;

} // namespace game
