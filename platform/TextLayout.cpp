/*
 * Turns UTF-8 text into code points, and those into line widths or placed glyph quads. Measuring
 * and placing both pick a raster size for the requested font size, read the atlas's metrics at
 * that raster size and scale the results back. They also split lines at '\n' in the same way and
 * kern only between neighbours on one line, so the two must be changed together.
 */
#include "platform/TextLayout.hpp"

#include "platform/FontLibrary.hpp"
#include "platform/GlyphAtlas.hpp"

namespace platform {

std::vector<char32_t> TextLayout::decodeUtf8(std::string_view s) {
    std::vector<char32_t> out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits give the number of continuation bytes; -1 marks a byte that
        // cannot start a character, such as a stray continuation byte.
        int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        const bool truncated = extra > 0 && i + static_cast<std::size_t>(extra) >= s.size();
        if (extra < 0 || truncated) {
            out.push_back(U'\uFFFD');
            // Skips one byte only, so decoding picks up again at the very next byte and a valid
            // character there is kept.
            ++i;
            continue;
        }
        // The mask keeps the payload bits of the lead byte. For C3 A9, 0xC3 & 0x1F is 3, and (3 <<
        // 6) | 0x29 gives U+00E9.
        char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const auto cc = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            if ((cc & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Surrogate halves and values past U+10FFFF are not characters, even when their bytes are
        // well formed.
        if (!ok || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

// Sums advances and kerning in raster units over [begin, end) and scales once at the end. An empty
// range gives 0.
float TextLayout::lineWidth(const std::vector<char32_t>& text, std::size_t begin, std::size_t end, bool bold,
                            int raster, float scale) {
    float w = 0;
    for (std::size_t i = begin; i < end; ++i) {
        if (i > begin) w += atlas_.kerning(bold, raster, text[i - 1], text[i]);
        w += atlas_.advance(bold, raster, text[i]);
    }
    return w * scale;
}

float TextLayout::width(std::string_view utf8, float fontSize, bool bold) {
    const int raster = FontLibrary::rasterSize(fontSize);
    const float scale = fontSize / static_cast<float>(raster);
    const auto text = decodeUtf8(utf8);
    float widest = 0;
    std::size_t begin = 0;
    // Runs one step past the last character so the final line is closed too. "ab\nc" gives [0, 2)
    // and [3, 4); an empty string gives one empty line.
    for (std::size_t i = 0; i <= text.size(); ++i)
        if (i == text.size() || text[i] == U'\n') {
            widest = std::max(widest, lineWidth(text, begin, i, bold, raster, scale));
            begin = i + 1;
        }
    return widest;
}

float TextLayout::lineHeight(float fontSize, bool bold) {
    const int raster = FontLibrary::rasterSize(fontSize);
    return atlas_.lineSkip(bold, raster) * fontSize / static_cast<float>(raster);
}

TextLayout::Block TextLayout::layout(std::string_view utf8, float fontSize, bool bold, eng::TextAlign align) {
    Block block;
    const int raster = FontLibrary::rasterSize(fontSize);
    const float scale = fontSize / static_cast<float>(raster);
    const float lineSkip = atlas_.lineSkip(bold, raster) * scale;
    const float ascent = atlas_.ascent(bold, raster) * scale;
    const auto text = decodeUtf8(utf8);
    std::vector<std::pair<std::size_t, std::size_t>> lines;
    std::size_t begin = 0;
    for (std::size_t i = 0; i <= text.size(); ++i)
        if (i == text.size() || text[i] == U'\n') {
            lines.emplace_back(begin, i);
            begin = i + 1;
        }
    // Widths are needed for the whole block first, because centre and right alignment depend on
    // the widest line.
    std::vector<float> widths;
    for (auto [b, e] : lines) {
        widths.push_back(lineWidth(text, b, e, bold, raster, scale));
        block.width = std::max(block.width, widths.back());
    }
    block.height = lineSkip * static_cast<float>(lines.size());
    const float inv = 1.0f / static_cast<float>(atlas_.size());
    for (std::size_t l = 0; l < lines.size(); ++l) {
        const auto [b, e] = lines[l];
        // In a block 100 wide, a line of 60 starts at 0, 20 or 40 for left, centre or right.
        float pen = align == eng::TextAlign::Left     ? 0
                    : align == eng::TextAlign::Center ? (block.width - widths[l]) * 0.5f
                                                      : block.width - widths[l];
        const float baseline = ascent + lineSkip * static_cast<float>(l);
        for (std::size_t i = b; i < e; ++i) {
            if (i > b) pen += atlas_.kerning(bold, raster, text[i - 1], text[i]) * scale;
            const GlyphAtlas::Glyph& g = atlas_.glyph(bold, raster, text[i]);
            // A glyph with no image in the atlas adds no quad, but its advance below still moves
            // the pen.
            if (g.inAtlas)
                block.glyphs.push_back({pen + static_cast<float>(g.left) * scale,
                                        baseline + static_cast<float>(g.top) * scale, static_cast<float>(g.w) * scale,
                                        static_cast<float>(g.h) * scale, static_cast<float>(g.x) * inv,
                                        static_cast<float>(g.y) * inv, static_cast<float>(g.x + g.w) * inv,
                                        static_cast<float>(g.y + g.h) * inv});
            pen += g.advance * scale;
        }
    }
    return block;
}

} // namespace platform
