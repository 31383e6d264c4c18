#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/core/Math.hpp"

namespace eng {

class SpriteAtlas;

// A rectangle in window pixels: origin at the top-left corner, y grows downwards.
struct UiRect {
    float x = 0, y = 0, w = 0, h = 0;
    bool contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h; }
    // What is left of this rect around `hole` (which lies inside it), as up to four bands: above,
    // below, left and right of it. A band with nothing in it has no width or no height.
    std::array<UiRect, 4> around(const UiRect& hole) const {
        const float holeBottom = hole.y + hole.h, holeRight = hole.x + hole.w;
        return {{{x, y, w, hole.y - y},
                 {x, holeBottom, w, y + h - holeBottom},
                 {x, hole.y, hole.x - x, hole.h},
                 {holeRight, hole.y, x + w - holeRight, hole.h}}};
    }
    friend bool operator==(const UiRect&, const UiRect&) = default;
};

enum class TextAlign { Left, Center, Right };

// One thing the renderer draws on top of the 3D view, in order. The widget tree and the
// immediate GUI pass both produce these; the desktop renderer draws them (rounded rectangles
// with soft shadows as signed-distance quads, sprites from the atlas, text from the glyph atlas).
struct UiDrawCommand {
    enum class Kind { Rect, Sprite, Text };
    Kind kind = Kind::Rect;
    UiRect rect;
    Color color{1, 1, 1, 1};
    float cornerRadius = 0; // Rect: rounded corners, in pixels
    float borderWidth = 0;  // Rect: 0 = filled
    Color borderColor{0, 0, 0, 0};
    float shadowSoftness = 0; // Rect: blur radius of a drop shadow, 0 = none
    Vec2 shadowOffset{0, 0};
    Color shadowColor{0, 0, 0, 0.25f};
    std::string sprite;  // Sprite: name of an atlas entry (drawn tinted by color)
    std::string text;    // Text: UTF-8, drawn inside rect
    float fontSize = 16; // Text: pixel height
    bool bold = false;
    TextAlign align = TextAlign::Left;
    bool verticalCenter = true;
    float rotationDegrees = 0; // about the rect's centre, clockwise on screen
    bool clipped = false;
    UiRect clip; // when clipped: nothing outside is drawn
};

struct UiDrawList {
    const SpriteAtlas* atlas = nullptr;
    std::vector<UiDrawCommand> commands;
    void clear() { commands.clear(); }
};

// Text measuring, provided by the renderer's font; the headless default approximates DejaVu Sans.
class FontMetrics {
public:
    virtual ~FontMetrics() = default;
    virtual float textWidth(const std::string& utf8, float fontSize, bool bold) const;
    virtual float lineHeight(float fontSize) const { return fontSize * 1.17f; }
};

} // namespace eng
