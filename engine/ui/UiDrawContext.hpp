#pragma once
#include <string>

#include "engine/ui/UiAffine.hpp"
#include "engine/ui/UiDrawList.hpp"
#include "engine/ui/UiWidget.hpp"

namespace eng {

class SpriteAtlas;

// What a widget draws with: it gives rectangles in its own space (UI units) and the context
// turns them into window-pixel commands, with the widget's transform, inherited alpha and clip.
class UiDrawContext {
public:
    UiDrawContext(UiDrawList& out, const FontMetrics& metrics, const SpriteAtlas* atlas)
        : out_(&out), metrics_(&metrics), atlas_(atlas) {}

    // tint multiplies every colour the widget draws (alpha included), from tinting parents.
    void setWidget(const UiAffine& toScreen, Color tint, const UiClip& clip) {
        toScreen_ = toScreen;
        tint_ = tint;
        clip_ = clip;
    }

    // Each returns the new command so the caller can set the rest (border, shadow...); sizes
    // given in UI units (corner radius, shadow) are scaled by the caller through unitsToPixels().
    UiDrawCommand& rect(const UiRect& local, Color color, float cornerRadius = 0);
    UiDrawCommand& sprite(const UiRect& local, const std::string& name, Color tint = {1, 1, 1, 1});
    UiDrawCommand& text(const UiRect& local, const std::string& text, float fontSize, Color color,
                        TextAlign align = TextAlign::Left, bool bold = false);
    // Applies the inherited alpha to the shadow and border colours set after rect().
    void finishShadow(UiDrawCommand& c, float softness, Vec2 offset, Color shadow) const;

    float alpha() const { return tint_.a; }
    // A colour as this widget draws it.
    Color tinted(Color c) const { return {c.r * tint_.r, c.g * tint_.g, c.b * tint_.b, c.a * tint_.a}; }
    float unitsToPixels() const;
    const FontMetrics& metrics() const { return *metrics_; }
    const SpriteAtlas* atlas() const { return atlas_; }
    UiDrawList& list() { return *out_; }

private:
    UiDrawCommand& add(UiDrawCommand::Kind kind, const UiRect& local, Color color);

    UiDrawList* out_;
    const FontMetrics* metrics_;
    const SpriteAtlas* atlas_;
    UiAffine toScreen_;
    Color tint_{1, 1, 1, 1};
    UiClip clip_;
};

} // namespace eng
