#pragma once
#include "engine/core/Component.hpp"

namespace game {

// A marker a scene can put on a widget while laying it out; it does nothing when the game runs.
class showRectPosition : public eng::Clonable<showRectPosition> {};

} // namespace game
