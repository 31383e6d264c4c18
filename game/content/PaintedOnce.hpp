#pragma once
#include <string>

#include "engine/ui/SpriteAtlas.hpp"

namespace game {

// Adds a sprite of one of the game's own icon sets. Those look the same in every world, so each
// is painted once per process (name and size are the key) and copied into the atlas of every
// world that adds it; a scene built many times (a test run, a scene visited again) pays for the
// painting once.
bool addPaintedOnce(eng::SpriteAtlas& atlas, const std::string& name, int w, int h,
                    const eng::SpriteAtlas::Painter& paint);

} // namespace game
