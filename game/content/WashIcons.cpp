/*
 * Paints the washroom pictures and registers them in a sprite atlas. addTo pairs each sprite name
 * with a drawing function and hands the missing ones to addPaintedOnce, with a callback that wraps
 * a pixel buffer in an SdfPainter and draws. Coordinates run from 0 to 1 across the picture with y
 * pointing down, and later fills cover earlier ones, so the order of calls matters.
 */
#include "game/content/WashIcons.hpp"

#include <functional>
#include <string>
#include <utility>

#include "engine/ui/SdfPainter.hpp"
#include "engine/ui/SpriteAtlas.hpp"
#include "game/content/PaintedOnce.hpp"
#include "game/content/Style.hpp"

namespace game {

namespace {
using eng::Color;
using P = eng::SdfPainter;
namespace pal = style::palette;

constexpr Color kTapChrome = Color::rgb(0xB8C4CC);
constexpr Color kChromeDark = Color::rgb(0x6F7F8A);
constexpr Color kSoap = Color::rgb(0xF7A8C8);
constexpr Color kTowel = Color::rgb(0x7FC8A9);
constexpr Color kTowelStripe = Color::rgb(0xFFFCF5);

void drops(P& p, float y, int count, float size) {
    for (int i = 0; i < count; ++i) {
        // Centres the row on x = 0.5: four drops stand at 0.26, 0.42, 0.58 and 0.74. Every second
        // one sits 0.08 lower.
        const float x = 0.5f + (static_cast<float>(i) - static_cast<float>(count - 1) * 0.5f) * 0.16f;
        const float dy = (i % 2) * 0.08f;
        // A circle with a triangle on top, joined first so the drop is filled as one shape. It
        // reaches from y - 1.4 * size to y + 2 * size.
        p.fill(P::unite(P::circle({x, y + dy + size}, size),
                        P::polygon({{x - size, y + dy + size}, {x, y + dy - size * 1.4f}, {x + size, y + dy + size}})),
               pal::water);
    }
}

void shower(P& p) {
    p.fill(P::capsule({0.22f, 0.2f}, {0.52f, 0.2f}, 0.06f), kChromeDark);
    // The circle is cut at y = 0.42 to leave a dome; the plate drawn next covers the cut.
    p.fill(P::intersect(P::circle({0.6f, 0.42f}, 0.24f), P::halfPlane({0, 0.42f}, {0, 1})), kTapChrome);
    p.fill(P::box({0.6f, 0.44f}, {0.24f, 0.03f}, 0.02f), kChromeDark);
    p.fill(P::box({0.55f, 0.28f}, {0.05f, 0.1f}), kChromeDark);
    drops(p, 0.62f, 4, 0.045f);
}

void soap(P& p) {
    // Drawn first and a little lower, so its darker edge shows beneath the bar.
    p.fill(P::box({0.46f, 0.62f}, {0.3f, 0.17f}, 0.1f), Color::rgb(0xD9779F));
    p.fill(P::box({0.46f, 0.58f}, {0.28f, 0.15f}, 0.09f), kSoap);
    for (const auto& [c, r] : {std::pair{eng::Vec2{0.66f, 0.3f}, 0.12f}, std::pair{eng::Vec2{0.42f, 0.26f}, 0.08f},
                               std::pair{eng::Vec2{0.8f, 0.16f}, 0.06f}}) {
        p.fill(P::circle(c, r), pal::white.withAlpha(0.85f));
        p.stroke(P::circle(c, r), 0.02f, pal::sky.withAlpha(0.7f));
    }
}

void rinse(P& p) {
    p.fill(P::box({0.5f, 0.22f}, {0.22f, 0.08f}, 0.05f), kTapChrome);
    p.fill(P::box({0.5f, 0.34f}, {0.1f, 0.05f}), kChromeDark);
    drops(p, 0.55f, 5, 0.05f);
    drops(p, 0.78f, 3, 0.04f);
}

void towel(P& p, bool held) {
    // Cloth and stripes turn about the same point, so the stripes stay in place on the cloth.
    const float tilt = held ? 14.0f : 0.0f;
    p.fill(P::rotate(P::box({0.5f, 0.52f}, {0.3f, 0.3f}, 0.06f), {0.5f, 0.5f}, tilt), kTowel);
    for (const float y : {0.34f, 0.7f})
        p.fill(P::rotate(P::box({0.5f, y}, {0.3f, 0.035f}), {0.5f, 0.5f}, tilt), kTowelStripe);
    if (held) drops(p, 0.88f, 3, 0.035f);
}

void foam(P& p) {
    p.fill(P::circle({0.5f, 0.5f}, 0.44f), pal::white.withAlpha(0.8f));
    p.stroke(P::circle({0.5f, 0.5f}, 0.42f), 0.04f, pal::sky.withAlpha(0.6f));
    p.fill(P::ellipse({0.36f, 0.34f}, {0.1f, 0.06f}), pal::white);
}

void brushMark(P& p) {
    p.fill(P::box({0.5f, 0.32f}, {0.32f, 0.14f}, 0.08f), pal::wood);
    for (int i = 0; i < 6; ++i) {
        const float x = 0.24f + 0.104f * static_cast<float>(i);
        p.fill(P::capsule({x, 0.5f}, {x, 0.72f}, 0.03f), Color::rgb(0xFCEFD9));
    }
    p.fill(P::star({0.82f, 0.82f}, 0.12f, 0.05f), pal::sparkle);
}
} // namespace

void WashIcons::addTo(eng::SpriteAtlas& atlas) {
    const std::pair<const char*, std::function<void(P&)>> pictures[] = {
        {"DownWashRoom1", shower},
        {"DownWashRoom2", soap},
        {"DownWashRoom3", rinse},
        {"DownWashRoom4", [](P& p) { towel(p, false); }},
        {"DownWashRoom4_1", [](P& p) { towel(p, true); }},
        {"foam", foam},
        {"brush_mark", brushMark},
    };
    // Sprites the atlas already has are left alone. The callback takes its own copy of the drawing
    // function, so it doesn't depend on the local table.
    for (const auto& [name, draw] : pictures)
        if (!atlas.has(name))
            addPaintedOnce(atlas, name, kSize, kSize, [draw = draw](std::uint8_t* rgba, int stride, int w, int h) {
                P p(rgba, stride, w, h);
                draw(p);
            });
}

} // namespace game
