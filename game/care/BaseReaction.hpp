#pragma once
#include "engine/core/Component.hpp"

namespace game {

class PLayerBaseAI;

// A room spot a dog can be sent to: a tap or a dropped care tool calls PlayerClick, the roster
// hands the spot to the current dog through SetPLayerReaction, and the dog's walk ends in
// PLayerReactionEnd when it stands on `_move_position`. The base does nothing at each step.
class BaseReaction : public eng::Clonable<BaseReaction> {
public:
    eng::Ref<eng::Object> _move_position; // where the dog stands to use the spot
    bool _IS_Used = false;                // an occupancy mark for spots that want one

    bool Is_Used() const { return _IS_Used; }
    void SetIsUsed(bool used) { _IS_Used = used; }

    virtual void PlayerClick() {}
    virtual void PLayerReactionEnd(PLayerBaseAI& /*dog*/) {}
    virtual void SetPLayerReaction(PLayerBaseAI& /*dog*/) {}
};

} // namespace game
