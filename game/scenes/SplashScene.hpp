#pragma once

namespace eng {
class World;
}

namespace game {

// The first scene: the game's name over a dog on a rug, then the main menu. It also starts the
// ad service, which lives from here to the end of the run.
void buildSplashScene(eng::World& world);

} // namespace game
