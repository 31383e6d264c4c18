#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace platform {

class FontLibrary;

// Rasterised glyphs packed into one single-channel image (coverage), filled on demand. When it
// runs full, reset() at the start of a frame empties it and glyphs come back as they are used.
class GlyphAtlas {
public:
    struct Glyph {
        bool inAtlas = false;           // false: nothing to draw (a space, or the atlas is full)
        int x = 0, y = 0, w = 0, h = 0; // in the atlas image
        int left = 0, top = 0;          // bitmap corner relative to the pen on the baseline, y down
        float advance = 0;
    };

    // A scene uses a few dozen glyphs (the living room 44, the style sheet about 150: under one
    // shelf of 1024); the atlas starts over when full, so a small one costs only a re-raster then.
    explicit GlyphAtlas(FontLibrary& fonts, int size = 1024);

    const Glyph& glyph(bool bold, int rasterSize, char32_t codePoint);
    float advance(bool bold, int rasterSize, char32_t codePoint);
    float kerning(bool bold, int rasterSize, char32_t previous, char32_t codePoint);
    float lineSkip(bool bold, int rasterSize);
    float ascent(bool bold, int rasterSize);

    bool nearlyFull() const { return shelfY_ + shelfHeight_ > size_ * 9 / 10; }
    void reset();

    int size() const { return size_; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    std::uint64_t version() const { return version_; }
    // Rows written since the last clearDirty(), as [first, end); empty when end <= first.
    int dirtyBegin() const { return dirtyBegin_; }
    int dirtyEnd() const { return dirtyEnd_; }
    void clearDirty() { dirtyBegin_ = size_, dirtyEnd_ = 0; }
    FontLibrary& fonts() { return fonts_; }

private:
    static std::uint64_t key(bool bold, int rasterSize, char32_t cp) {
        return (static_cast<std::uint64_t>(bold) << 63) | (static_cast<std::uint64_t>(rasterSize) << 32) | cp;
    }
    Glyph rasterise(bool bold, int rasterSize, char32_t codePoint);

    FontLibrary& fonts_;
    int size_;
    std::vector<std::uint8_t> pixels_;
    std::uint64_t version_ = 1;
    int shelfX_ = 1, shelfY_ = 1, shelfHeight_ = 0;
    int dirtyBegin_ = 0, dirtyEnd_ = 0;
    std::unordered_map<std::uint64_t, Glyph> glyphs_;
    std::unordered_map<std::uint64_t, float> advances_;
};

} // namespace platform
