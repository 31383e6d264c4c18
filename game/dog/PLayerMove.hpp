#pragma once
#include "game/dog/PLayerBase.hpp"

namespace game {

// The player's steering of the current dog. Enabled only while the player steers.
class PLayerMove : public eng::Clonable<PLayerMove, PLayerBase> {
public:
    bool is_can_run = false;

    void SetIsCanRun(bool is_run) { is_can_run = is_run; }
};

} // namespace game
