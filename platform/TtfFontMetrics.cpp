/*
 * Answers the UI's measuring calls by passing them to the shared text layout; line height is the
 * regular font's.
 */
#include "platform/TtfFontMetrics.hpp"

#include "platform/TextLayout.hpp"

namespace platform {

float TtfFontMetrics::textWidth(const std::string& utf8, float fontSize, bool bold) const {
    return layout_->width(utf8, fontSize, bold);
}

float TtfFontMetrics::lineHeight(float fontSize) const { return layout_->lineHeight(fontSize); }

} // namespace platform
