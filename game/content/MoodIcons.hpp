#pragma once

namespace eng {
class SpriteAtlas;
}

namespace game {

// The dogs' mood faces over their heads: "Happy1" to "Happy5" (glad) and "HappyNo1" to
// "HappyNo4" (glum), drawn from code like the rest of the icons.
class MoodIcons {
public:
    static constexpr int kSize = 64;
    // Adds the faces the atlas lacks.
    static void addTo(eng::SpriteAtlas& atlas);
};

} // namespace game
