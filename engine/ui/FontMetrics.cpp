#include "engine/ui/UiDrawList.hpp"

namespace eng {

float FontMetrics::textWidth(const std::string& utf8, float fontSize, bool bold) const {
    // Average advance of DejaVu Sans is close to 0.6 em (0.66 em bold); count code points only.
    int codePoints = 0;
    for (unsigned char c : utf8) codePoints += (c & 0xC0) != 0x80;
    return static_cast<float>(codePoints) * fontSize * (bold ? 0.66f : 0.6f);
}

} // namespace eng
