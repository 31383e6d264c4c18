#pragma once
#include "game/care/BaseReaction.hpp"

namespace game {

// The water bowl: the dog walks to its side, turns to the bowl and drinks. The pouring
// and the bowl's contents come with the care tools.
class PotsWaterReaction : public eng::Clonable<PotsWaterReaction, BaseReaction> {
public:
    eng::Ref<eng::Object> _face_position;

    void PlayerClick() override;
    void SetPLayerReaction(PLayerBaseAI& dog) override;
    void PLayerReactionEnd(PLayerBaseAI& dog) override;
};

} // namespace game
