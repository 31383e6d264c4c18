#pragma once
#include <string>
#include <vector>

#include "engine/ui/UiWidget.hpp"

namespace eng {

enum class VerticalAlign { Top, Middle, Bottom };

// Text in its rectangle: one line per '\n', optionally wrapped at the rectangle's width and
// shrunk to fit. Sizes are in UI units; text is measured with the World's FontMetrics service
// (the renderer's font) or the built-in approximation.
class UiLabel : public Clonable<UiLabel, UiWidget> {
public:
    std::string text;
    float fontSize = 18;
    Color color{0, 0, 0, 1};
    TextAlign align = TextAlign::Left;
    VerticalAlign verticalAlign = VerticalAlign::Middle;
    bool bold = false;
    bool wrap = false;
    bool shrinkToFit = false; // lowers the size (down to minFontSize) until the text fits
    float minFontSize = 10;
    float lineSpacing = 1.0f;
    Color shadowColor{0, 0, 0, 0}; // a drop shadow under the text when its alpha is above 0
    Vec2 shadowOffset{0, 2};

    Color* tint() override { return &color; }
    void draw(UiDrawContext& ctx) override;

    // Width of the widest line at fontSize, in UI units.
    float preferredWidth() const;
    // Lines as drawn at a size (wrapped at the current width when wrap is set).
    std::vector<std::string> layoutLines(float size, const FontMetrics& metrics) const;
    // The size the text is drawn at, after shrinking.
    float fittedFontSize(const FontMetrics& metrics) const;

private:
    const FontMetrics& metrics() const;
    // The lines and size last drawn, kept while nothing they depend on changes.
    struct Fitted {
        std::string text;
        float fontSize = 0, minFontSize = 0, lineSpacing = 0, width = -1, height = -1;
        bool bold = false, wrap = false, shrink = false;
        const FontMetrics* metrics = nullptr;
        float size = 0;
        std::vector<std::string> lines;
    };
    const Fitted& fitted(const FontMetrics& metrics);
    Fitted fitted_;
};

// Sets the text of the label behind a handle, when it is still there.
inline void setText(const Ref<UiLabel>& label, std::string text) {
    if (label) label->text = std::move(text);
}
inline void setText(const Ref<UiLabel>& label, int value) { setText(label, std::to_string(value)); }

} // namespace eng
