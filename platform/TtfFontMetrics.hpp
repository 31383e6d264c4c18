#pragma once
#include <memory>

#include "engine/ui/UiDrawList.hpp"

namespace platform {

class TextLayout;

// Text measuring from the real font, so the UI lays out exactly what the renderer draws.
class TtfFontMetrics final : public eng::FontMetrics {
public:
    explicit TtfFontMetrics(std::shared_ptr<TextLayout> layout) : layout_(std::move(layout)) {}
    float textWidth(const std::string& utf8, float fontSize, bool bold) const override;
    float lineHeight(float fontSize) const override;

private:
    std::shared_ptr<TextLayout> layout_;
};

} // namespace platform
