#include "game/minigames/game2048/Tile.hpp"

#include "engine/core/Object.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/TextRenderer.hpp"
#include "game/content/Style.hpp"

namespace game::game2048 {

namespace {
using namespace style;

// Warm creams for the small tiles, through the palette's oranges and reds to gold for the big
// ones, so a glance tells a 64 from a 512.
eng::Color colourFor(int value) {
    switch (value) {
    case 2: return palette::surface;
    case 4: return palette::surfaceAlt;
    case 8: return eng::Color::rgb(0xF4B183);
    case 16: return eng::Color::rgb(0xEE9157);
    case 32: return palette::primary;
    case 64: return palette::heart;
    case 128: return eng::Color::rgb(0xF6CE6B);
    case 256: return palette::gold;
    case 512: return eng::Color::rgb(0xE9A21F);
    case 1024: return palette::accent;
    case 2048: return palette::success;
    default: return palette::ink; // beyond 2048
    }
}
} // namespace

eng::Color Tile::faceColour(int v) { return colourFor(v); }

eng::Color Tile::numberColour(int v) { return v <= 4 ? palette::ink : palette::white; }

void Tile::setValue(int newValue) {
    value = newValue;
    if (auto* face = object().getComponent<eng::MeshRenderer>()) face->material.color = faceColour(value);
    if (eng::Object* labelObject = object().findChild("Label"))
        if (auto* number = labelObject->getComponent<eng::TextRenderer>()) {
            number->text = std::to_string(value);
            number->color = numberColour(value);
            // Four digits must still fit the face.
            number->characterSize = value < 100 ? 0.5f : value < 1000 ? 0.42f : 0.32f;
        }
}

} // namespace game::game2048
