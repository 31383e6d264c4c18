#pragma once
#include "game/dog/PLayerBaseAI.hpp"

namespace game {

// The living-room dog acting on its own. Enabled while the dog acts by itself, disabled while
// the player steers it or it is frozen for the washroom or a talk.
class PLayerIndoorAI : public eng::Clonable<PLayerIndoorAI, PLayerBaseAI> {};

} // namespace game
