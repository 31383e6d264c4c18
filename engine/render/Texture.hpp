#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Math.hpp"

namespace eng {

// An RGBA8 image on the CPU, rows from the top. Call markChanged() after writing pixels so the
// renderer uploads it again.
class Texture {
public:
    enum class Filter { Nearest, Linear };
    enum class Wrap { Clamp, Repeat };

    Texture() = default;
    Texture(int width, int height, Color fill = {1, 1, 1, 1});

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ <= 0 || height_ <= 0; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    std::vector<std::uint8_t>& pixels() { return pixels_; }

    void resize(int width, int height, Color fill = {0, 0, 0, 0});
    void fill(Color color);
    // Out-of-range coordinates are ignored (set) or give transparent black (get).
    void setPixel(int x, int y, Color color);
    Color pixel(int x, int y) const;

    Filter filter = Filter::Linear;
    Wrap wrap = Wrap::Repeat;

    void markChanged() { ++version_; }
    std::uint64_t version() const { return version_; }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
    std::uint64_t version_ = 1;
};

} // namespace eng
