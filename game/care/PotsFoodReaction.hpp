#pragma once
#include "game/care/BaseReaction.hpp"

namespace game {

// The food bowl: the dog walks to its side, turns to the bowl and eats. The pouring
// and the bowl's contents come with the care tools.
class PotsFoodReaction : public eng::Clonable<PotsFoodReaction, BaseReaction> {
public:
    eng::Ref<eng::Object> _face_position;

    void PlayerClick() override;
    void SetPLayerReaction(PLayerBaseAI& dog) override;
    void PLayerReactionEnd(PLayerBaseAI& dog) override;
};

} // namespace game
