#pragma once
#include "engine/core/Component.hpp"

namespace game {

class PLayerBaseAI;

// A room spot a dog can be sent to. The spots themselves come with the room's care spots;
// the roster hands them to the current dog.
class BaseReaction : public eng::Clonable<BaseReaction> {
public:
    virtual void SetPLayerReaction(PLayerBaseAI& /*dog*/) {}
};

} // namespace game
