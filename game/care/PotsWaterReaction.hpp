#pragma once
#include "game/care/BowlReaction.hpp"

namespace game {

// The water bowl: the dog walks to its side, turns to the bowl and drinks.
class PotsWaterReaction : public eng::Clonable<PotsWaterReaction, BowlReaction> {
protected:
    void startMeal(PLayerBaseAI& dog) override;
};

} // namespace game
