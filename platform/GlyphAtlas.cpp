/*
 * Rasterises glyphs on demand through SDL_ttf and packs their alpha into one square sheet held in
 * CPU memory. A lookup goes to the glyph cache first; a miss renders the glyph, crops it to its
 * ink and places it on the current shelf. Each placement widens a range of changed rows and bumps
 * a version number, by which a copy of the sheet can be kept in step. Metrics come straight from
 * the font and need no room in the sheet.
 */
#include "platform/GlyphAtlas.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "platform/FontLibrary.hpp"

namespace platform {

GlyphAtlas::GlyphAtlas(FontLibrary& fonts, int size)
    : fonts_(fonts), size_(size), pixels_(static_cast<std::size_t>(size) * static_cast<std::size_t>(size), 0),
      dirtyEnd_(size) {}

// Empties the sheet and marks all its rows as changed. References returned by glyph() end here,
// while cached advances stay because they don't depend on the packing.
void GlyphAtlas::reset() {
    std::fill(pixels_.begin(), pixels_.end(), 0);
    glyphs_.clear();
    shelfX_ = shelfY_ = 1;
    shelfHeight_ = 0;
    dirtyBegin_ = 0;
    dirtyEnd_ = size_;
    ++version_;
}

// A missing font or glyph gives 0, and that result is cached like any other.
float GlyphAtlas::advance(bool bold, int rasterSize, char32_t cp) {
    const auto k = key(bold, rasterSize, cp);
    if (auto it = advances_.find(k); it != advances_.end()) return it->second;
    float a = 0;
    if (TTF_Font* f = fonts_.font(bold, rasterSize)) {
        int adv = 0;
        if (TTF_GlyphMetrics32(f, static_cast<Uint32>(cp), nullptr, nullptr, nullptr, nullptr, &adv) == 0)
            a = static_cast<float>(adv);
    }
    advances_[k] = a;
    return a;
}

float GlyphAtlas::kerning(bool bold, int rasterSize, char32_t previous, char32_t cp) {
    TTF_Font* f = fonts_.font(bold, rasterSize);
    return f ? static_cast<float>(
                   TTF_GetFontKerningSizeGlyphs32(f, static_cast<Uint32>(previous), static_cast<Uint32>(cp)))
             : 0.0f;
}

// Without a font the spacing is estimated from the size: 20 gives 23.4 here, and 18.6 in ascent().
float GlyphAtlas::lineSkip(bool bold, int rasterSize) {
    TTF_Font* f = fonts_.font(bold, rasterSize);
    return f ? static_cast<float>(TTF_FontLineSkip(f)) : static_cast<float>(rasterSize) * 1.17f;
}

float GlyphAtlas::ascent(bool bold, int rasterSize) {
    TTF_Font* f = fonts_.font(bold, rasterSize);
    return f ? static_cast<float>(TTF_FontAscent(f)) : static_cast<float>(rasterSize) * 0.93f;
}

// Blank results are cached too, so a glyph that found no room is not tried again until reset().
const GlyphAtlas::Glyph& GlyphAtlas::glyph(bool bold, int rasterSize, char32_t cp) {
    const auto k = key(bold, rasterSize, cp);
    if (auto it = glyphs_.find(k); it != glyphs_.end()) return it->second;
    return glyphs_[k] = rasterise(bold, rasterSize, cp);
}

GlyphAtlas::Glyph GlyphAtlas::rasterise(bool bold, int rasterSize, char32_t cp) {
    Glyph g;
    g.advance = advance(bold, rasterSize, cp);
    TTF_Font* f = fonts_.font(bold, rasterSize);
    if (!f || cp == U' ' || cp == U'\t') return g;
    int minx = 0;
    if (TTF_GlyphMetrics32(f, static_cast<Uint32>(cp), &minx, nullptr, nullptr, nullptr, nullptr) != 0) return g;
    SDL_Surface* rendered = TTF_RenderGlyph32_Blended(f, static_cast<Uint32>(cp), SDL_Color{255, 255, 255, 255});
    if (!rendered) return g;
    // RGBA32 fixes the byte order as R, G, B, A on every platform, which is why alpha is byte 3 of
    // each pixel. Rows are pitch bytes apart, which can be more than 4 * w.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (!rgba) return g;
    auto alphaAt = [&](int x, int y) {
        return static_cast<const std::uint8_t*>(rgba->pixels)[y * rgba->pitch + x * 4 + 3];
    };
    // The box starts inside out, so x1 is still -1 if no pixel has any alpha, and the glyph then
    // takes no room.
    int x0 = rgba->w, y0 = rgba->h, x1 = -1, y1 = -1;
    for (int y = 0; y < rgba->h; ++y)
        for (int x = 0; x < rgba->w; ++x)
            if (alphaAt(x, y)) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
    if (x1 >= 0) {
        const int w = x1 - x0 + 1, h = y1 - y0 + 1;
        // Shelf packing with a one-pixel gutter so linear filtering never bleeds.
        if (shelfX_ + w + 1 > size_) {
            // With shelfY_ 1 and a tallest glyph of 20, rows 1 to 20 are used, row 21 stays clear
            // and the next shelf starts at 22.
            shelfX_ = 1;
            shelfY_ += shelfHeight_ + 1;
            shelfHeight_ = 0;
        }
        // A glyph that doesn't fit keeps its advance but gets no pixels, so text layout is
        // unaffected.
        if (shelfY_ + h + 1 <= size_ && w + 2 <= size_) {
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    pixels_[static_cast<std::size_t>(shelfY_ + y) * static_cast<std::size_t>(size_) +
                            static_cast<std::size_t>(shelfX_ + x)] = alphaAt(x0 + x, y0 + y);
            // The rendered surface puts the pen at x = max(0, -minx) and the baseline at the ascent.
            g = Glyph{true, shelfX_, shelfY_, w, h, x0 - std::max(0, -minx), y0 - TTF_FontAscent(f), g.advance};
            shelfX_ += w + 1;
            shelfHeight_ = std::max(shelfHeight_, h);
            // The changed rows are half-open: a glyph 10 high at row 22 extends the end to 32.
            dirtyBegin_ = std::min(dirtyBegin_, shelfY_);
            dirtyEnd_ = std::max(dirtyEnd_, shelfY_ + h);
            ++version_;
        }
    }
    SDL_FreeSurface(rgba);
    return g;
}

} // namespace platform
