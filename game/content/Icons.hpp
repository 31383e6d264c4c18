#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

namespace eng {
class SpriteAtlas;
}

namespace game {

// The game's icon set, drawn from code into the sprite atlas. Glyph icons (arrows, gear,
// speaker, music, back, close, play, pause, camera, check, circle) are white, to be tinted;
// object icons (coin, heart, drop, bone, paw, star, lock, shop bag, TV) carry their colours.
class Icons {
public:
    static constexpr int kSize = 96; // pixels per icon in the atlas
    static constexpr std::array<std::string_view, 24> kNames{
        "coin",        "heart",    "drop",       "bone",   "paw",      "star",        "lock",  "arrow_left",
        "arrow_right", "arrow_up", "arrow_down", "gear",   "speaker",  "speaker_off", "music", "back",
        "close",       "play",     "pause",      "camera", "shop_bag", "tv",          "check", "circle"};

    // Paints one icon into a w x h RGBA area; false for an unknown name.
    static bool paint(std::string_view name, std::uint8_t* rgba, int stride, int w, int h);
    // Adds every icon to an atlas at the given size.
    static void addAll(eng::SpriteAtlas& atlas, int size = kSize);
    static std::shared_ptr<eng::SpriteAtlas> buildAtlas();
};

} // namespace game
