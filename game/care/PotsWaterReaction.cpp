/*
 * Supplies the drinking step that BowlReaction calls when the dog arrives.
 */
#include "game/care/PotsWaterReaction.hpp"

#include "game/dog/PLayerBaseAI.hpp"

namespace game {

void PotsWaterReaction::startMeal(PLayerBaseAI& dog) { dog.ChangeToEatWater(); }

} // namespace game
