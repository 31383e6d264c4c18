#pragma once

namespace eng {
class World;
}

namespace game {

// The draw-lines puzzle "GameDrawLine": the board of the run's level, the run's cups, coins
// and countdown, the missions and their level table, and the exit, game-over and fade panels.
void buildDrawLineScene(eng::World& world);

} // namespace game
