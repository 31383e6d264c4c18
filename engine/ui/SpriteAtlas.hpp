#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.hpp"

namespace eng {

// One RGBA image holding every sprite drawn from code, with its named regions. The renderer
// uploads pixels() as a texture and uploads again whenever version() changes.
//
// Pixels are 8-bit RGBA, straight (not premultiplied) alpha, rows from the top. Transparent
// pixels next to a sprite carry its edge colour, so bilinear filtering shows no dark fringe.
// Regions are a few pixels apart.
class SpriteAtlas {
public:
    struct Region {
        int x = 0, y = 0, w = 0, h = 0; // pixels, from the top-left corner
    };
    // Paints a w x h sprite: rgba points at its top-left pixel, rows are stride bytes apart;
    // the area starts fully transparent.
    using Painter = std::function<void(std::uint8_t* rgba, int stride, int w, int h)>;

    explicit SpriteAtlas(int width = 1024, int height = 512);

    // Adds or repaints a sprite; the atlas grows (taller) when it is full. False for an empty
    // name or a size that is not positive or wider than the atlas.
    bool add(const std::string& name, int w, int h, const Painter& paint);
    const Region* find(std::string_view name) const;
    bool has(std::string_view name) const { return find(name) != nullptr; }
    // Texture coordinates (u0, v0, u1, v1), v from the top, of a region in the current size.
    Vec4 uv(const Region& region) const;
    std::vector<std::string> names() const;

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    std::uint64_t version() const { return version_; }
    // RGBA of one pixel, for tests and tools.
    std::array<std::uint8_t, 4> pixel(int x, int y) const;

private:
    bool place(int w, int h, Region& out);
    void grow();
    void bleedEdges(const Region& r);

    static constexpr int kPadding = 2;
    int width_;
    int height_;
    std::vector<std::uint8_t> pixels_;
    std::unordered_map<std::string, Region> regions_;
    std::vector<std::string> order_;
    int shelfX_ = kPadding, shelfY_ = kPadding, shelfHeight_ = 0;
    std::uint64_t version_ = 1;
};

} // namespace eng
