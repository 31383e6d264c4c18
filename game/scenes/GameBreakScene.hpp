#pragma once

namespace eng {
class World;
}

namespace game {

// The brick breaker: a walled field seen from just below, rows of blocks (some paying coins,
// some dropping power-ups), the paddle and its ball; the score, best and coins beside it, the
// exit dialog and the result panel.
void buildGameBreakScene(eng::World& world);

} // namespace game
