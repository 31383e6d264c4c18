/*
 * Packs named sprites into one RGBA image on shelves, rows filled from left to right and as high
 * as their tallest sprite. add finds or reserves a region, clears it, lets the painter draw
 * straight into the image, spreads the edge colours and raises the version. The image grows only
 * in height, so pixel regions stay valid, but texture coordinates taken before a growth do not.
 */
#include "engine/ui/SpriteAtlas.hpp"

#include <algorithm>
#include <array>

namespace eng {

SpriteAtlas::SpriteAtlas(int width, int height)
    : width_(std::max(16, width)), height_(std::max(16, height)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4, 0) {}

bool SpriteAtlas::place(int w, int h, Region& out) {
    if (shelfX_ + w + kPadding > width_) {
        // The new shelf is kept even if the height test below fails, so the retry after grow
        // continues on it.
        shelfY_ += shelfHeight_ + kPadding;
        shelfX_ = kPadding;
        shelfHeight_ = 0;
    }
    if (shelfY_ + h + kPadding > height_) return false;
    out = {shelfX_, shelfY_, w, h};
    shelfX_ += w + kPadding;
    shelfHeight_ = std::max(shelfHeight_, h);
    return true;
}

void SpriteAtlas::grow() {
    height_ *= 2;
    // The width is unchanged, so existing rows keep their offsets and the new ones are appended
    // transparent. The buffer may move, which is why add takes its pointer only after placing.
    pixels_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4, 0);
}

bool SpriteAtlas::add(const std::string& name, int w, int h, const Painter& paint) {
    // The width test guarantees a fit on an empty shelf; without it the loop of place and grow
    // below would not end.
    if (name.empty() || w <= 0 || h <= 0 || w + 2 * kPadding > width_ || h > 8192) return false;
    Region r;
    auto existing = regions_.find(name);
    // The same size is repainted in place. A new size gets a new region, the old area is not
    // reused, and the name keeps its position in order_.
    if (existing != regions_.end() && existing->second.w == w && existing->second.h == h) {
        r = existing->second;
    } else {
        while (!place(w, h, r)) grow();
        if (existing == regions_.end()) order_.push_back(name);
        regions_[name] = r;
    }
    const int stride = width_ * 4;
    std::uint8_t* origin =
        pixels_.data() +
        (static_cast<std::size_t>(r.y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(r.x)) * 4;
    // A repaint must not blend with the sprite's previous pixels.
    for (int row = 0; row < h; ++row) std::fill_n(origin + row * stride, w * 4, std::uint8_t{0});
    if (paint) paint(origin, stride, w, h);
    bleedEdges(r);
    ++version_;
    return true;
}

void SpriteAtlas::bleedEdges(const Region& r) {
    // Give transparent pixels the average colour of their painted neighbours, a few rings out,
    // so filtering blends towards the sprite's own colour instead of black.
    auto at = [this](int x, int y) {
        return pixels_.data() +
               (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4;
    };
    // The area takes in one pixel around the sprite. With a padding of 2, neighbouring sprites
    // each have their own border pixel, so neither overwrites the other's.
    const int x0 = std::max(0, r.x - 1), y0 = std::max(0, r.y - 1);
    const int x1 = std::min(width_, r.x + r.w + 1), y1 = std::min(height_, r.y + r.h + 1);
    std::vector<char> filled(static_cast<std::size_t>((x1 - x0) * (y1 - y0)), 0);
    auto idx = [&](int x, int y) { return static_cast<std::size_t>((y - y0) * (x1 - x0) + (x - x0)); };
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) filled[idx(x, y)] = at(x, y)[3] > 0;
    for (int pass = 0; pass < 3; ++pass) {
        // Marked as filled only after the pass, so each pass grows one ring; otherwise colour
        // would smear in scan order. Alpha stays 0 throughout.
        std::vector<std::pair<int, int>> newly;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                if (filled[idx(x, y)]) continue;
                int sum[3] = {0, 0, 0}, n = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx < x0 || ny < y0 || nx >= x1 || ny >= y1 || !filled[idx(nx, ny)]) continue;
                        const std::uint8_t* p = at(nx, ny);
                        for (int c = 0; c < 3; ++c) sum[c] += p[c];
                        ++n;
                    }
                if (!n) continue;
                std::uint8_t* p = at(x, y);
                for (int c = 0; c < 3; ++c) p[c] = static_cast<std::uint8_t>(sum[c] / n);
                newly.emplace_back(x, y);
            }
        for (auto [x, y] : newly) filled[idx(x, y)] = 1;
    }
}

const SpriteAtlas::Region* SpriteAtlas::find(std::string_view name) const {
    auto it = regions_.find(std::string(name));
    return it == regions_.end() ? nullptr : &it->second;
}

Vec4 SpriteAtlas::uv(const Region& r) const {
    // Depends on the current height: y = 256 is v 0.5 in an atlas 512 high and 0.25 once it has
    // doubled.
    const float w = static_cast<float>(width_), h = static_cast<float>(height_);
    return {static_cast<float>(r.x) / w, static_cast<float>(r.y) / h, static_cast<float>(r.x + r.w) / w,
            static_cast<float>(r.y + r.h) / h};
}

std::vector<std::string> SpriteAtlas::names() const { return order_; }

std::array<std::uint8_t, 4> SpriteAtlas::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    const std::uint8_t* p =
        pixels_.data() +
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4;
    return {p[0], p[1], p[2], p[3]};
}

} // namespace eng
