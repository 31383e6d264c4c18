#pragma once
#include "game/care/BaseReaction.hpp"

namespace game {

// A resting spot: the dog walks there, turns to face `_face_position` and idles.
class MoveReaction : public eng::Clonable<MoveReaction, BaseReaction> {
public:
    eng::Ref<eng::Object> _face_position;

    void onCreate() override;
    void PlayerClick() override;
    void SetPLayerReaction(PLayerBaseAI& dog) override;
    void PLayerReactionEnd(PLayerBaseAI& dog) override;
};

} // namespace game
