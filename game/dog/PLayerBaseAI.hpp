#pragma once
#include "game/dog/PLayerBase.hpp"

namespace game {

// The dog's own behaviour: a state machine with timers. Its states come with the dog's
// behaviour; the roster only sends it back to idling when it gives control back.
class PLayerBaseAI : public eng::Clonable<PLayerBaseAI, PLayerBase> {
public:
    virtual void ChangeToIdle() {}
};

} // namespace game
