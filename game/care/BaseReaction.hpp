#pragma once
#include "engine/core/Component.hpp"

namespace game {

class PLayerBaseAI;

// A room spot a dog can be sent to. The spots themselves come with the room's care spots;
// the roster hands them to the current dog and an idle dog picks one of its slot's by itself.
class BaseReaction : public eng::Clonable<BaseReaction> {
public:
    eng::Ref<eng::Object> _move_position; // where the dog stands to use the spot

    virtual void PlayerClick() {}
    virtual void PLayerReactionEnd(PLayerBaseAI& /*dog*/) {}
    virtual void SetPLayerReaction(PLayerBaseAI& /*dog*/) {}
};

} // namespace game
