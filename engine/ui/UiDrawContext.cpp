/*
 * Turns rectangles in a widget's own space into window-pixel commands appended to the output list.
 * rect(), sprite() and text() go through add(), which takes place, size, rotation, colour and clip
 * from the state of the last setWidget(), and then fill in what is particular to their kind. The
 * reference they return points into the command vector, so finish with it before adding another
 * command, which may move the storage.
 */
#include "engine/ui/UiDrawContext.hpp"

#include <algorithm>

namespace eng {

// Takes the smaller axis scale: with scales of 2 and 3, a radius of 10 units becomes 20 pixels.
float UiDrawContext::unitsToPixels() const {
    const Vec2 s = toScreen_.axisScale();
    return std::min(s.x, s.y);
}

UiDrawCommand& UiDrawContext::add(UiDrawCommand::Kind kind, const UiRect& local, Color color) {
    UiDrawCommand& c = out_->commands.emplace_back();
    c.kind = kind;
    // The command's rectangle is unrotated around the mapped centre; the rotation goes alongside.
    const Vec2 centre = toScreen_.apply({local.x + local.w * 0.5f, local.y + local.h * 0.5f});
    const Vec2 s = toScreen_.axisScale();
    const float w = local.w * s.x, h = local.h * s.y;
    c.rect = {centre.x - w * 0.5f, centre.y - h * 0.5f, w, h};
    // Widgets turn counter-clockwise for positive angles; draw commands turn clockwise (y down).
    c.rotationDegrees = -toScreen_.rotationDegrees();
    // Tiny angles left by float rounding become exactly 0.
    if (std::abs(c.rotationDegrees) < 1e-3f) c.rotationDegrees = 0;
    c.color = tinted(color);
    c.clipped = clip_.on;
    c.clip = clip_.rect;
    return c;
}

UiDrawCommand& UiDrawContext::rect(const UiRect& local, Color color, float cornerRadius) {
    UiDrawCommand& c = add(UiDrawCommand::Kind::Rect, local, color);
    c.cornerRadius = cornerRadius * unitsToPixels();
    // A new command starts with a shadow alpha of 0.25; clearing it leaves the shadow off until
    // finishShadow() sets one.
    c.shadowColor = c.shadowColor.withAlpha(0);
    return c;
}

void UiDrawContext::finishShadow(UiDrawCommand& c, float softness, Vec2 offset, Color shadow) const {
    const float k = unitsToPixels();
    c.shadowSoftness = softness * k;
    c.shadowOffset = offset * k;
    // Inherits the alpha but not the hue: 0.2 under a tint alpha of 0.5 gives 0.1.
    c.shadowColor = shadow.withAlpha(shadow.a * tint_.a);
}

UiDrawCommand& UiDrawContext::sprite(const UiRect& local, const std::string& name, Color tint) {
    UiDrawCommand& c = add(UiDrawCommand::Kind::Sprite, local, tint);
    c.sprite = name;
    return c;
}

UiDrawCommand& UiDrawContext::text(const UiRect& local, const std::string& str, float fontSize, Color color,
                                   TextAlign align, bool bold) {
    UiDrawCommand& c = add(UiDrawCommand::Kind::Text, local, color);
    c.text = str;
    // A font size is a height, so it follows the vertical scale alone.
    c.fontSize = fontSize * toScreen_.axisScale().y;
    c.align = align;
    c.bold = bold;
    return c;
}

} // namespace eng
