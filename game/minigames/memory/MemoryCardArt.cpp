/*
 * Paints the memory game's faces, backs and shadow in code and registers them by name. install()
 * hands the atlas one painter per sprite, and each painter layers shapes from the bottom up into a
 * byte buffer whose row stride is in bytes. The shapes share one method: the signed distance to an
 * outline becomes a coverage from 0 to 1, and blend() lays the colour over what is already there.
 * The tables drive both names and painters, matched by index.
 */
#include "game/minigames/memory/MemoryCardArt.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/Math.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/SpriteAtlas.hpp"
#include "game/content/Icons.hpp"
#include "game/content/Style.hpp"

namespace game {

namespace {
using eng::Color;
namespace palette = style::palette;

struct Face {
    const char* icon;
    Color tint; // for the white glyph icons; object icons keep their colours
    // Laid down at 16 percent as the disc behind the icon, so even a strong colour gives a pale
    // wash.
    Color rim;
    // When false, paintIcon() never reads the tint.
    bool glyph;
};
// faces() builds each name from the icon, so an icon may appear only once: a repeat would give two
// sprites the same name.
const Face kFaces[] = {
    {"paw", palette::white, palette::primary, false},      {"bone", palette::white, Color::rgb(0xC99A6B), false},
    {"heart", palette::white, palette::heart, false},      {"star", palette::white, palette::gold, false},
    {"coin", palette::white, Color::rgb(0xE0A21C), false}, {"drop", palette::white, palette::water, false},
    {"tv", palette::white, palette::inkSoft, false},       {"shop_bag", palette::white, palette::accent, false},
    {"music", palette::sky, palette::sky, true},           {"camera", palette::ink, palette::ink, true},
    {"gear", palette::accent, palette::accent, true},      {"check", palette::success, palette::success, true},
};

struct Back {
    Color fill, pattern;
};
// The position here is the number in the sprite's name and also selects the pattern in install().
// Reordering changes what a name shows, and a fourth entry would come out in plain fill without a
// pattern of its own.
const Back kBacks[] = {{palette::primary, Color::rgb(0xF08A5D)},
                       {palette::accent, Color::rgb(0x4DB6A9)},
                       {palette::sky, Color::rgb(0x6FA9D8)}};

// Signed distance to a rounded rectangle centred at the origin (negative inside).
float roundedBox(float x, float y, float halfW, float halfH, float r) {
    // q is the distance past the inner rectangle on whose corners the rounding circles are
    // centred. With halfW 99, halfH 139 and r 22, the point (99, 0) gives qx 22 and qy -117, so 22
    // + 0 - 22 = 0, exactly on the edge.
    const float qx = std::abs(x) - halfW + r, qy = std::abs(y) - halfH + r;
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

void blend(std::uint8_t* px, Color c, float coverage) {
    const float a = std::clamp(c.a * coverage, 0.0f, 1.0f);
    // Also keeps the division below valid: outA is at least a, so it is above zero from here on.
    if (a <= 0) return;
    const float da = px[3] / 255.0f;
    // Source-over with straight colour, not premultiplied. On an empty pixel da is 0, so the
    // result is the source colour with alpha a.
    const float outA = a + da * (1 - a);
    auto mix = [&](int i, float src) {
        const float dst = px[i] / 255.0f;
        px[i] = static_cast<std::uint8_t>(std::lround(255 * (src * a + dst * da * (1 - a)) / outA));
    };
    mix(0, c.r);
    mix(1, c.g);
    mix(2, c.b);
    px[3] = static_cast<std::uint8_t>(std::lround(255 * outA));
}

// Fills the rounded card shape inset by `inset` pixels; `coverage(x, y)` may thin it further.
template <class Fn>
void fillCard(std::uint8_t* rgba, int stride, int w, int h, float inset, float radius, Fn&& colourAt) {
    const float hw = w * 0.5f - inset, hh = h * 0.5f - inset;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float px = x + 0.5f - w * 0.5f, py = y + 0.5f - h * 0.5f;
            const float d = roundedBox(px, py, hw, hh, radius);
            // The edge ramps over one pixel. At inset 1 and width 200, away from the corners,
            // column 0 has d = 0.5 and cover 0, while column 1 has d = -0.5 and cover 1.
            const float cover = std::clamp(0.5f - d, 0.0f, 1.0f);
            if (cover > 0) blend(rgba + y * stride + x * 4, colourAt(x, y), cover);
        }
}

void paintIcon(std::uint8_t* rgba, int stride, int w, int h, const Face& face) {
    // For a 200 by 280 card this is 124 pixels, placed at offset (38, 78).
    const int side = w * 62 / 100;
    std::vector<std::uint8_t> icon(static_cast<std::size_t>(side * side * 4), 0);
    Icons::paint(face.icon, icon.data(), side * 4, side, side);
    const int ox = (w - side) / 2, oy = (h - side) / 2;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const std::uint8_t* s = &icon[(static_cast<std::size_t>(y) * side + x) * 4];
            if (s[3] == 0) continue;
            // The icon's alpha goes in as coverage, so the colour itself is kept opaque; setting
            // it in both would apply it twice.
            Color c{s[0] / 255.0f, s[1] / 255.0f, s[2] / 255.0f, 1};
            if (face.glyph) c = {c.r * face.tint.r, c.g * face.tint.g, c.b * face.tint.b, 1};
            blend(rgba + (oy + y) * stride + (ox + x) * 4, c, s[3] / 255.0f);
        }
}
} // namespace

std::vector<std::string> MemoryCardArt::faces() {
    std::vector<std::string> names;
    for (const Face& f : kFaces) names.push_back(std::string("memory_face_") + f.icon);
    return names;
}

std::vector<std::string> MemoryCardArt::backs() {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < std::size(kBacks); ++i) names.push_back("memory_back_" + std::to_string(i));
    return names;
}

void MemoryCardArt::install(eng::World& world) {
    eng::SpriteAtlas* atlas = world.service<eng::SpriteAtlas>();
    // The shadow is added last, so finding it means the whole set is in place. Without an atlas
    // nothing is painted.
    if (!atlas || atlas->has(shadow())) return;
    constexpr float kRadius = 22;

    const std::vector<std::string> faceNames = faces();
    for (std::size_t i = 0; i < faceNames.size(); ++i) {
        const Face& face = kFaces[i];
        // Capturing by reference is fine whenever the painter runs, because kFaces lives as long
        // as the program.
        atlas->add(faceNames[i], kWidth, kHeight, [&face](std::uint8_t* rgba, int stride, int w, int h) {
            fillCard(rgba, stride, w, h, 1, kRadius, [](int, int) { return palette::surfaceAlt; });
            // Leaves the first fill showing as a border 8 pixels wide.
            fillCard(rgba, stride, w, h, 9, kRadius - 6, [](int, int) { return palette::surface; });
            // A tinted disc behind the picture, then the picture itself.
            const float r = w * 0.38f;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const float d = std::hypot(x + 0.5f - w * 0.5f, y + 0.5f - h * 0.5f) - r;
                    const float cover = std::clamp(0.5f - d, 0.0f, 1.0f);
                    if (cover > 0) blend(rgba + y * stride + x * 4, face.rim.withAlpha(0.16f), cover);
                }
            paintIcon(rgba, stride, w, h, face);
        });
    }

    const std::vector<std::string> backNames = backs();
    for (std::size_t i = 0; i < backNames.size(); ++i) {
        const Back back = kBacks[i];
        const int style = static_cast<int>(i);
        atlas->add(backNames[i], kWidth, kHeight, [back, style](std::uint8_t* rgba, int stride, int w, int h) {
            fillCard(rgba, stride, w, h, 1, kRadius, [](int, int) { return palette::surface; });
            fillCard(rgba, stride, w, h, 10, kRadius - 7, [&](int x, int y) {
                // Each back has its own pattern: diagonal stripes, polka dots or a checker.
                bool on = false;
                // Stripes follow x + y: sums 0 to 17 are on, 18 to 35 off, and 36 starts the next
                // stripe.
                if (style == 0) on = ((x + y) / 18) % 2 == 0;
                if (style == 1)
                    on = std::hypot(static_cast<float>((x % 28) - 14), static_cast<float>((y % 28) - 14)) < 6;
                if (style == 2) on = ((x / 22) + (y / 22)) % 2 == 0;
                return on ? back.pattern : back.fill;
            });
            // A cream medallion with the game's paw in the middle.
            const float r = w * 0.24f;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const float d = std::hypot(x + 0.5f - w * 0.5f, y + 0.5f - h * 0.5f) - r;
                    const float cover = std::clamp(0.5f - d, 0.0f, 1.0f);
                    if (cover > 0) blend(rgba + y * stride + x * 4, palette::surface, cover);
                }
            // 72 pixels on a 200 pixel card, inside the medallion's diameter of 96.
            const int side = w * 36 / 100;
            std::vector<std::uint8_t> paw(static_cast<std::size_t>(side * side * 4), 0);
            Icons::paint("paw", paw.data(), side * 4, side, side);
            const int ox = (w - side) / 2, oy = (h - side) / 2;
            for (int y = 0; y < side; ++y)
                for (int x = 0; x < side; ++x) {
                    const std::uint8_t* s = &paw[(static_cast<std::size_t>(y) * side + x) * 4];
                    // Only the icon's alpha is used, so the paw takes the back's own colour.
                    if (s[3] > 0) blend(rgba + (oy + y) * stride + (ox + x) * 4, back.fill, s[3] / 255.0f);
                }
        });
    }

    atlas->add(shadow(), kWidth, kHeight, [](std::uint8_t* rgba, int stride, int w, int h) {
        // Soft edges: the shape fades over 14 pixels.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const float d =
                    roundedBox(x + 0.5f - w * 0.5f, y + 0.5f - h * 0.5f, w * 0.5f - 14, h * 0.5f - 14, kRadius);
                // Full inside d = -7 and gone at d = 7, so with the 14 pixel inset a clear margin
                // of 7 remains. Squaring the cover weakens the outer part: on the outline 0.5
                // becomes 0.25.
                const float cover = std::clamp(0.5f - d / 14.0f, 0.0f, 1.0f);
                if (cover > 0) blend(rgba + y * stride + x * 4, Color::rgb(0x3A2414, 0.42f), cover * cover);
            }
    });
}

} // namespace game
