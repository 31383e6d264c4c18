#pragma once

namespace eng {
class World;
}

namespace game {

// The piano: a scrollable 88-key keyboard under a wooden header with the coin counter, the scroll
// bar, three instruments, sustain and the back button.
void buildGamePianoScene(eng::World& world);

} // namespace game
