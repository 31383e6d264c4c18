#pragma once

namespace eng {
class World;
}

namespace game {

// "GameMemory": the memory cards on a felt table, the score and moves beside it, and the
// game-over, continue-by-video and leave dialogs.
void buildGameMemoryScene(eng::World& world);

} // namespace game
