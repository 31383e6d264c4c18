#pragma once

namespace eng {
class World;
}

namespace game {

// The living room's top bar (back, coins with the free-coins video, level, day and experience,
// mini-games, camera view, dog shop, next day), the coins-for-video panel it opens, and the
// scene's loading panel and back button that its buttons lead through.
void buildTopBar(eng::World& world);
// The watch-a-video-for-coins panel (hidden until asked for), for every screen with a coin pill.
void buildCoinsPanel(eng::World& world);

} // namespace game
