#pragma once
#include <string_view>
#include <vector>

#include "engine/ui/UiDrawList.hpp"

namespace platform {

class GlyphAtlas;

// Places the glyphs of a UTF-8 string, one line per '\n'. Measuring and drawing share this code,
// so a label measured by the UI is exactly as wide as the one drawn.
class TextLayout {
public:
    struct PlacedGlyph {
        float x, y, w, h;     // pixels, relative to the block's top-left corner, y down
        float u0, v0, u1, v1; // in the glyph atlas
    };
    struct Block {
        std::vector<PlacedGlyph> glyphs;
        float width = 0, height = 0;
    };

    explicit TextLayout(GlyphAtlas& atlas) : atlas_(atlas) {}

    // Width of the widest line.
    float width(std::string_view utf8, float fontSize, bool bold);
    float lineHeight(float fontSize, bool bold = false);
    // Lines are aligned inside the block, whose width is the widest line.
    Block layout(std::string_view utf8, float fontSize, bool bold, eng::TextAlign align);

    static std::vector<char32_t> decodeUtf8(std::string_view utf8);

private:
    float lineWidth(const std::vector<char32_t>& text, std::size_t begin, std::size_t end, bool bold, int raster,
                    float scale);

    GlyphAtlas& atlas_;
};

} // namespace platform
