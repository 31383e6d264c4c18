#pragma once
#include <vector>

#include "engine/core/Math.hpp"

namespace eng {
class World;
}

namespace game {

// Where the outside shows: a window (its pane, with the sun, the moon and clouds) or a backdrop
// seen through a doorway (sky over ground). `at` is the window's or backdrop's origin as the
// room places it (bottom centre, facing -Z), `size` its outer size.
struct SkyOpening {
    eng::Vec3 at{0};
    eng::Vec2 size{1, 1};
    bool backdrop = false;
};

// The living room's sky: the sky system lighting the room and painting its openings, rain and
// snow in them, the night that ends the day, and the weather and time panels with the two
// buttons that open them.
void buildRoomSky(eng::World& world, const std::vector<SkyOpening>& openings);

// The sky over the town: the camera's sky, the sun and the weather falling around the camera.
void buildOutdoorSky(eng::World& world);

} // namespace game
