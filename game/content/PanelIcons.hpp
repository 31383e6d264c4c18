#pragma once
#include <array>
#include <string_view>

namespace eng {
class SpriteAtlas;
}

namespace game {

// The dog panel's own sprites: the care tools ("brush", "food", "water", "broom"), the walk and
// run switch ("Walk", "Run"), the guide's "finger" and a portrait per dog, named after the dog.
class PanelIcons {
public:
    static constexpr int kSize = 96;
    static constexpr std::array<std::string_view, 7> kToolNames{"brush", "food", "water", "broom",
                                                                "Walk",  "Run",  "finger"};

    // Adds the sprites the atlas lacks.
    static void addTo(eng::SpriteAtlas& atlas);
};

} // namespace game
