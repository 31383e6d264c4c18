#pragma once

namespace eng {
class SpriteAtlas;
}

namespace game {

// The washroom's tool pictures, drawn from code: "DownWashRoom1" (shower), "DownWashRoom2"
// (soap), "DownWashRoom3" (rinse), "DownWashRoom4" (towel), "DownWashRoom4_1" (the towel in
// use), plus "foam" (a soap bubble) and "brush_mark" (the brush under the finger).
class WashIcons {
public:
    static constexpr int kSize = 96;
    // Adds the pictures the atlas lacks.
    static void addTo(eng::SpriteAtlas& atlas);
};

} // namespace game
