/*
 * Supplies the eating step that BowlReaction calls when the dog arrives.
 */
#include "game/care/PotsFoodReaction.hpp"

#include "game/dog/PLayerBaseAI.hpp"

namespace game {

void PotsFoodReaction::startMeal(PLayerBaseAI& dog) { dog.ChangeToEatFood(); }

} // namespace game
