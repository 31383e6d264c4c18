/*
 * Hands the object to the world for delayed destruction at start.
 */
#include "game/minigames/zigzag/ZIRRemoveAfterTime.hpp"

#include "engine/core/World.hpp"

namespace game {

void ZIRRemoveAfterTime::onStart() { world().destroy(object(), removeAfter); }

} // namespace game
