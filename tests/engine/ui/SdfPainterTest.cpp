#include "engine/ui/SdfPainter.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace eng {
namespace {

using Shape = SdfPainter::Shape;

// The painter skips blocks of pixels a shape cannot reach and fills those it covers whole; what
// it paints must be what a pixel-by-pixel pass paints: each pixel's coverage of the shape's edge.
TEST(SdfPainter, PaintsEveryPixelAsAPixelByPixelPassWould) {
    const Shape shapes[] = {
        SdfPainter::circle({0.5f, 0.4f}, 0.3f),
        SdfPainter::ellipse({0.45f, 0.35f}, {0.4f, 0.15f}),
        SdfPainter::box({0.5f, 0.4f}, {0.35f, 0.2f}, 0.08f),
        SdfPainter::capsule({0.1f, 0.1f}, {0.9f, 0.6f}, 0.05f),
        SdfPainter::ring({0.5f, 0.4f}, 0.3f, 0.04f),
        SdfPainter::heart({0.5f, 0.7f}, 0.5f),
        SdfPainter::star({0.5f, 0.4f}, 0.35f, 0.15f, 5, 0.02f),
        SdfPainter::halfPlane({0.5f, 0.5f}, {1, 1}),
        SdfPainter::subtract(SdfPainter::circle({0.5f, 0.4f}, 0.35f), SdfPainter::circle({0.6f, 0.35f}, 0.2f)),
        SdfPainter::smoothUnite(SdfPainter::circle({0.3f, 0.4f}, 0.2f), SdfPainter::circle({0.7f, 0.4f}, 0.2f), 0.1f),
        SdfPainter::rotate(SdfPainter::box({0.5f, 0.4f}, {0.3f, 0.05f}), {0.5f, 0.4f}, 30),
    };
    // Odd sizes: the last blocks of a row and a column are partial.
    constexpr int w = 61, h = 45;
    const Color color{0.8f, 0.4f, 0.2f, 1}; // 204 of 255: away from a rounding edge
    for (std::size_t s = 0; s < std::size(shapes); ++s) {
        std::vector<std::uint8_t> painted(w * h * 4, 0);
        SdfPainter(painted.data(), w * 4, w, h).fill(shapes[s], color);
        const float unit = 1.0f / w;
        int differing = 0, covered = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const Vec2 p{(x + 0.5f) * unit, (y + 0.5f) * unit};
                const float coverage = std::clamp(0.5f - shapes[s](p) / unit, 0.0f, 1.0f);
                const auto alpha = static_cast<std::uint8_t>(std::lround(coverage * 255));
                const std::uint8_t* px = &painted[static_cast<std::size_t>((y * w + x) * 4)];
                covered += alpha > 0;
                differing += px[3] != alpha || (alpha > 0 && px[0] != std::lround(color.r * 255));
            }
        EXPECT_EQ(differing, 0) << "shape " << s;
        EXPECT_GT(covered, 0) << "shape " << s;
        EXPECT_LT(covered, w * h) << "shape " << s << " has an edge in the sprite";

        // Erasing the same shape takes away what each pixel's coverage says, and nothing elsewhere.
        std::vector<std::uint8_t> erased = painted;
        SdfPainter(erased.data(), w * 4, w, h).erase(shapes[s]);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const Vec2 p{(x + 0.5f) * unit, (y + 0.5f) * unit};
                const float coverage = std::clamp(0.5f - shapes[s](p) / unit, 0.0f, 1.0f);
                const std::size_t at = static_cast<std::size_t>((y * w + x) * 4 + 3);
                differing += erased[at] != static_cast<std::uint8_t>(std::lround(painted[at] * (1 - coverage)));
            }
        EXPECT_EQ(differing, 0) << "shape " << s << ", erased";
    }
}

} // namespace
} // namespace eng
