#pragma once
#include "game/care/BowlReaction.hpp"

namespace game {

// The food bowl: the dog walks to its side, turns to the bowl and eats.
class PotsFoodReaction : public eng::Clonable<PotsFoodReaction, BowlReaction> {
protected:
    void startMeal(PLayerBaseAI& dog) override;
};

} // namespace game
