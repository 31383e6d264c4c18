#pragma once

namespace eng {
class Object;
class World;
} // namespace eng

namespace game {

class MoreAppsHandler;

// The "More games" button in the corner of `parent`, the page it opens (on its own canvas,
// over everything else) with the game's built-in list, and the social panel reached from it.
MoreAppsHandler& buildMoreAppsPage(eng::World& world, eng::Object& parent);

} // namespace game
