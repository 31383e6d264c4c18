#pragma once
#include "engine/core/Component.hpp"

namespace game {

// Plays the dog's named animations. The roster only holds on to it while the talking mode
// has the dog frozen.
class PlayerAniController : public eng::Clonable<PlayerAniController> {};

} // namespace game
