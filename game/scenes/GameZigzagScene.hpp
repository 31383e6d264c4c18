#pragma once

namespace eng {
class World;
}

namespace game {

// Zigzag: a little car on a road that zigzags across a meadow, the score, best and coins, the
// start prompt, the result, the exit dialog and the continue-by-video offer.
void buildGameZigzagScene(eng::World& world);

} // namespace game
