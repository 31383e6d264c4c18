#pragma once
#include <string>

#include "engine/render/Renderer.hpp"
#include "engine/ui/UiDrawList.hpp"

namespace eng {

// Text in the world, laid out in the object's local XY plane and read from -Z (like a sprite).
// Lines break at '\n'. The anchor point sits at the object's position.
class TextRenderer : public Clonable<TextRenderer, Renderer> {
public:
    enum class Anchor { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

    std::string text;
    Color color{1, 1, 1, 1};
    float characterSize = 0.25f; // em height in world units, before the object's scale
    bool bold = false;
    TextAlign align = TextAlign::Center;
    Anchor anchor = Anchor::Center;
    bool billboard = false;

    // A generous box (the exact width needs the font); used for visibility only.
    Bounds worldBounds() const override;
};

} // namespace eng
