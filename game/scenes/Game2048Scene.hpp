#pragma once

namespace eng {
class World;
}

namespace game {

// The 2048 board with its score, best and coins, the "auto" switch with its depth, the exit
// dialog, the game-over panel and the banner at the bottom.
void buildGame2048Scene(eng::World& world);

} // namespace game
