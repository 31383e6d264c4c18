/*
 * Paints the weather icons and four sky bands into a sprite atlas, drawing them with code instead
 * of loading images. SkyIcons::addTo pairs each sprite name with a small painting function, and
 * add wraps that in a callback which sets up a painter on the pixels it is given. The sun, cloud,
 * drops, flakes and moon helpers are shared between icons and sized by their arguments. Later
 * fills cover earlier ones, so the order of calls within a painting function decides what is in
 * front.
 */
#include "game/content/SkyIcons.hpp"

#include <functional>
#include <string>

#include "engine/ui/SdfPainter.hpp"
#include "engine/ui/SpriteAtlas.hpp"
#include "game/content/PaintedOnce.hpp"
#include "game/content/Style.hpp"

namespace game {

namespace {

using eng::Color;
using eng::Vec2;
using P = eng::SdfPainter;
namespace pal = style::palette;

constexpr Color kSun = Color::rgb(0xFFC93C);
constexpr Color kSunRim = Color::rgb(0xF39C12);
constexpr Color kCloud = Color::rgb(0xFFFFFF);
constexpr Color kCloudRim = Color::rgb(0x9AA8B8);
constexpr Color kGreyCloud = Color::rgb(0xB9C3CE);
constexpr Color kRain = Color::rgb(0x4AA8E0);
constexpr Color kSnow = Color::rgb(0xE9F4FF);
constexpr Color kMoon = Color::rgb(0xF4F1D0);

// One ray above the centre is turned in steps of 45 degrees. Rays reach about 1.89 * r with their
// round ends, so r = 0.22 needs 0.42 around the centre and still fits a square icon.
void sun(P& p, Vec2 c, float r) {
    for (int i = 0; i < 8; ++i)
        p.fill(P::rotate(P::capsule({c.x, c.y - r * 1.35f}, {c.x, c.y - r * 1.75f}, r * 0.14f), c,
                         45.0f * static_cast<float>(i)),
               kSunRim);
    // The slightly larger disc goes first, so that only a thin ring of it is left around the face.
    p.fill(P::circle(c, r * 1.05f), kSunRim);
    p.fill(P::circle(c, r), kSun);
}

// Offsets and radii all scale with s, so the outline keeps its shape around c. At s = 1 it reaches
// 0.27 to either side, 0.24 up and 0.15 down.
P::Shape cloudShape(Vec2 c, float s) {
    return P::unite(P::unite(P::circle({c.x - 0.14f * s, c.y + 0.02f * s}, 0.13f * s),
                             P::circle({c.x + 0.05f * s, c.y - 0.07f * s}, 0.17f * s)),
                    P::box({c.x, c.y + 0.07f * s}, {0.27f * s, 0.08f * s}, 0.08f * s));
}

void cloud(P& p, Vec2 c, float s, Color fill) {
    // The growth is not multiplied by s, so small and large clouds have a rim of the same width.
    p.fill(P::grow(cloudShape(c, s), 0.025f), kCloudRim);
    p.fill(cloudShape(c, s), fill);
}

// Spreads the drops evenly from 0.32 to 0.68: three land at 0.32, 0.5 and 0.68. The division by
// count - 1 means count must be at least 2.
void drops(P& p, Color colour, int count, float y) {
    for (int i = 0; i < count; ++i) {
        const float x = 0.32f + 0.36f * static_cast<float>(i) / static_cast<float>(count - 1);
        p.fill(P::capsule({x + 0.03f, y}, {x - 0.01f, y + 0.12f}, 0.028f), colour);
    }
}

void flakes(P& p, int count, float y) {
    for (int i = 0; i < count; ++i) {
        const float x = 0.3f + 0.4f * static_cast<float>(i) / static_cast<float>(count - 1);
        // Every second flake sits 0.08 lower. As in drops, count must be at least 2.
        const float yy = y + (i % 2 ? 0.08f : 0.0f);
        p.fill(P::star({x, yy}, 0.065f, 0.03f, 6), kCloudRim);
        p.fill(P::star({x, yy}, 0.045f, 0.02f, 6), kSnow);
    }
}

void moon(P& p, Vec2 c, float r) {
    // The circle cut away is smaller and shifted to the upper right, which leaves a crescent open
    // on that side.
    p.fill(P::subtract(P::circle(c, r), P::circle({c.x + r * 0.55f, c.y - r * 0.35f}, r * 0.8f)), kMoon);
}

using Painter = std::function<void(P&)>;

void add(eng::SpriteAtlas& atlas, const std::string& name, int w, int h, const Painter& paint) {
    if (atlas.has(name)) return;
    // The painter is captured by copy, so the callback does not depend on the caller's argument
    // still being there.
    addPaintedOnce(atlas, name, w, h, [paint](std::uint8_t* rgba, int stride, int pw, int ph) {
        P p(rgba, stride, pw, ph);
        paint(p);
    });
}

// Kinds 0, 1 and 2 put the sun at the left, high in the middle and at the right; 3 is night, with
// a moon and stars.
void band(P& p, Color top, Color bottom, Color ground, int kind) {
    const float hgt = p.height();
    p.fillGradient(P::box({0.5f, hgt * 0.5f}, {0.5f, hgt * 0.5f}, 0.06f), top, bottom, 0, hgt * 0.75f);
    // The hills are ellipses centred below the lower edge, clipped to the same rounded box as the
    // sky so that they keep its corners.
    p.fill(P::intersect(P::box({0.5f, hgt * 0.5f}, {0.5f, hgt * 0.5f}, 0.06f),
                        P::ellipse({0.3f, hgt * 1.05f}, {0.6f, hgt * 0.35f})),
           ground);
    p.fill(P::intersect(P::box({0.5f, hgt * 0.5f}, {0.5f, hgt * 0.5f}, 0.06f),
                        P::ellipse({0.85f, hgt * 1.1f}, {0.5f, hgt * 0.35f})),
           eng::lerp(ground, Color::rgb(0x203020), 0.15f));
    if (kind == 3) {
        moon(p, {0.75f, hgt * 0.3f}, hgt * 0.16f);
        for (const Vec2 s : {Vec2{0.2f, 0.12f}, Vec2{0.35f, 0.25f}, Vec2{0.55f, 0.1f}, Vec2{0.12f, 0.3f}})
            p.fill(P::star({s.x, hgt * s.y * 2}, 0.018f, 0.007f, 4), Color::rgb(0xFFFFFF));
    } else {
        const float x = kind == 0 ? 0.22f : kind == 1 ? 0.5f : 0.78f;
        const float y = kind == 1 ? 0.22f : 0.42f;
        sun(p, {x, hgt * y}, hgt * 0.11f);
    }
}

} // namespace

void SkyIcons::addTo(eng::SpriteAtlas& atlas) {
    const int s = kSize;
    add(atlas, "sky_sun", s, s, [](P& p) { sun(p, {0.5f, 0.5f}, 0.22f); });
    add(atlas, "sky_fair", s, s, [](P& p) {
        sun(p, {0.38f, 0.38f}, 0.17f);
        cloud(p, {0.58f, 0.62f}, 1.0f, kCloud);
    });
    add(atlas, "sky_cloud", s, s, [](P& p) {
        cloud(p, {0.6f, 0.42f}, 0.8f, kGreyCloud);
        cloud(p, {0.46f, 0.58f}, 1.1f, kCloud);
    });
    add(atlas, "sky_rain", s, s, [](P& p) {
        cloud(p, {0.5f, 0.4f}, 1.1f, kGreyCloud);
        drops(p, kRain, 3, 0.66f);
    });
    add(atlas, "sky_storm", s, s, [](P& p) {
        cloud(p, {0.5f, 0.38f}, 1.15f, Color::rgb(0x8D98A6));
        p.fill(P::polygon({{0.52f, 0.52f},
                           {0.4f, 0.72f},
                           {0.5f, 0.72f},
                           {0.44f, 0.9f},
                           {0.64f, 0.66f},
                           {0.54f, 0.66f},
                           {0.62f, 0.52f}}),
               kSun);
        // Two drops fall at 0.32 and 0.68, leaving the middle free for the bolt.
        drops(p, kRain, 2, 0.7f);
    });
    add(atlas, "sky_snow", s, s, [](P& p) {
        cloud(p, {0.5f, 0.4f}, 1.1f, kCloud);
        flakes(p, 3, 0.7f);
    });
    add(atlas, "sky_blizzard", s, s, [](P& p) {
        cloud(p, {0.5f, 0.36f}, 1.15f, kGreyCloud);
        flakes(p, 4, 0.66f);
    });
    add(atlas, "sky_fog", s, s, [](P& p) {
        for (int i = 0; i < 4; ++i) {
            const float y = 0.3f + 0.13f * static_cast<float>(i);
            const float inset = i % 2 ? 0.06f : 0.0f;
            p.fill(P::capsule({0.2f + inset, y}, {0.8f - inset, y}, 0.045f), kGreyCloud);
        }
    });
    add(atlas, "sky_auto", s, s, [](P& p) {
        p.fill(P::ring({0.5f, 0.5f}, 0.36f, 0.06f), pal::accent);
        p.fill(P::polygon({{0.8f, 0.36f}, {0.92f, 0.52f}, {0.72f, 0.54f}}), pal::accent);
        sun(p, {0.44f, 0.46f}, 0.11f);
        cloud(p, {0.56f, 0.6f}, 0.6f, kCloud);
    });
    add(atlas, "sky_clock", s, s, [](P& p) {
        p.fill(P::circle({0.5f, 0.5f}, 0.4f), pal::ink);
        p.fill(P::circle({0.5f, 0.5f}, 0.34f), pal::white);
        p.fill(P::capsule({0.5f, 0.5f}, {0.5f, 0.26f}, 0.035f), pal::ink);
        p.fill(P::capsule({0.5f, 0.5f}, {0.68f, 0.58f}, 0.035f), pal::primary);
    });
    add(atlas, "sky_moon", s, s, [](P& p) { moon(p, {0.5f, 0.5f}, 0.36f); });
    // The three arrays are read with the same index, which is also the band's kind and the number
    // in its name, so their order must agree with the cases in band.
    const Color tops[] = {Color::rgb(0x7FA6DA), Color::rgb(0x4E9BE0), Color::rgb(0x5566B0), Color::rgb(0x0E1A3C)};
    const Color bottoms[] = {Color::rgb(0xFFC79A), Color::rgb(0xCFEAFB), Color::rgb(0xFF9A62), Color::rgb(0x2A3B66)};
    const Color grounds[] = {Color::rgb(0x86C46A), Color::rgb(0x8FD16E), Color::rgb(0x7AA858), Color::rgb(0x1E3A36)};
    for (int i = 0; i < 4; ++i)
        add(atlas, "sky_band" + std::to_string(i), 192, 96,
            [i, top = tops[i], bottom = bottoms[i], ground = grounds[i]](P& p) { band(p, top, bottom, ground, i); });
}

} // namespace game
