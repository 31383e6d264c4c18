#pragma once
#include <string>

#include "engine/ui/SpriteAtlas.hpp"

namespace game {

// Adds a sprite of one of the game's own icon sets. Those look the same in every world (name and
// size are the key), so an atlas that has it already is left as it is (a scene visited again),
// and once a second world asks for a sprite its pixels are kept and copied into every later
// world's atlas (a test run builds many). The game's one world keeps no second copy.
bool addPaintedOnce(eng::SpriteAtlas& atlas, const std::string& name, int w, int h,
                    const eng::SpriteAtlas::Painter& paint);

} // namespace game
