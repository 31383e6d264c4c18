#pragma once

namespace eng {
class World;
}

namespace game {

class Fps;

// The frame-rate label in the top-left corner, over every scene from here on (F3 shows it).
Fps& buildFrameRateOverlay(eng::World& world);

} // namespace game
