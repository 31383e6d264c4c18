#pragma once

namespace eng {
class World;
}

namespace game {

// The mini-game hub: one tile per game this build has, and the way back to the living room.
void buildLittleGameSelectorScene(eng::World& world);

} // namespace game
