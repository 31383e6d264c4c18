/*
 * Draws the dog panel's icons from simple shapes and adds them to a sprite atlas. addTo pairs each
 * name with a drawing function, and addOnce skips names the atlas has and wraps the function in a
 * painter for addPaintedOnce. Pixels may be shared between atlases by name and size, so a name
 * must stand for the same picture everywhere. Within a drawing the order of the fills matters, as
 * later ones cover earlier ones.
 */
#include "game/content/PanelIcons.hpp"

#include <functional>
#include <string>

#include "engine/ui/SdfPainter.hpp"
#include "engine/ui/SpriteAtlas.hpp"
#include "game/content/DogCatalogue.hpp"
#include "game/content/PaintedOnce.hpp"
#include "game/content/Style.hpp"

namespace game {

namespace {
using eng::Color;
using eng::Vec2;
using P = eng::SdfPainter;
namespace pal = style::palette;

constexpr Color kPanelOutline = Color::rgb(0x5A3A1E, 0.85f);
// The dogs' coat colours, in roster order.
constexpr Color kCoats[DogCatalogue::kCount] = {Color::rgb(0xE8A15A), Color::rgb(0xF3E3C8), Color::rgb(0x6B4A33),
                                                Color::rgb(0xD9C4A0), Color::rgb(0x9A7B5C), Color::rgb(0x3F342E),
                                                Color::rgb(0xC97B4A), Color::rgb(0xEFD7A8)};

// The grown copy goes underneath and leaves a rim 0.035 wide, about 3.4 pixels at a size of 96.
// Parts outlined one after another each keep their own rim; shapes united first share a single
// one.
void outlined(P& p, const P::Shape& s, Color fill) {
    p.fill(P::grow(s, 0.035f), kPanelOutline);
    p.fill(s, fill);
}

// The parts are laid out upright and each is turned by the same 35 degrees about the sprite's
// centre, so they stay joined. A part with another angle or pivot would come away from the rest.
void brush(P& p) {
    outlined(p, P::rotate(P::capsule({0.5f, 0.12f}, {0.5f, 0.52f}, 0.07f), {0.5f, 0.5f}, 35), pal::wood);
    const P::Shape head = P::rotate(P::box({0.5f, 0.66f}, {0.2f, 0.1f}, 0.05f), {0.5f, 0.5f}, 35);
    outlined(p, head, pal::primary);
    for (int i = 0; i < 5; ++i) {
        const float x = 0.36f + 0.07f * static_cast<float>(i);
        p.fill(P::rotate(P::capsule({x, 0.77f}, {x, 0.88f}, 0.018f), {0.5f, 0.5f}, 35), pal::background);
    }
}

void food(P& p) {
    // Keeps the part of the circle below y = 0.55, a bowl reaching down to 0.82. The kibble
    // overlaps its top edge, and the rim is painted last to cover where they meet.
    outlined(p, P::intersect(P::circle({0.5f, 0.42f}, 0.4f), P::halfPlane({0, 0.55f}, {0, -1})), pal::primary);
    for (int i = 0; i < 4; ++i)
        p.fill(P::circle({0.3f + 0.13f * static_cast<float>(i), 0.52f - 0.04f * static_cast<float>(i % 2)}, 0.075f),
               pal::kibble);
    p.fill(P::box({0.5f, 0.6f}, {0.38f, 0.05f}, 0.04f), pal::primaryPressed);
}

void water(P& p) {
    const P::Shape drop = P::smoothUnite(P::circle({0.5f, 0.62f}, 0.27f),
                                         P::polygon({{0.5f, 0.08f}, {0.72f, 0.5f}, {0.28f, 0.5f}}), 0.08f);
    outlined(p, drop, pal::water);
    p.fill(P::ellipse({0.41f, 0.62f}, {0.06f, 0.1f}), pal::white.withAlpha(0.7f));
}

void broom(P& p) {
    outlined(p, P::rotate(P::capsule({0.5f, 0.06f}, {0.5f, 0.55f}, 0.05f), {0.5f, 0.5f}, -30), pal::wood);
    const P::Shape bristles =
        P::rotate(P::polygon({{0.38f, 0.55f}, {0.62f, 0.55f}, {0.74f, 0.92f}, {0.26f, 0.92f}}), {0.5f, 0.5f}, -30);
    outlined(p, bristles, pal::gold);
}

// A dog walking (one paw lifted) or running (stretched, with speed lines).
void gait(P& p, bool run) {
    const Color coat = Color::rgb(0xE8A15A);
    // Moves the paws sideways, not up: the hind paw goes to x 0.26 walking and 0.2 running, the
    // front one to 0.7 and 0.76, so the run has the longer stride.
    const float lift = run ? 0.1f : 0.04f;
    P::Shape body = P::capsule({0.3f, 0.5f}, {0.68f, 0.5f - (run ? 0.04f : 0)}, 0.14f);
    body = P::unite(body, P::circle({0.76f, run ? 0.36f : 0.34f}, 0.13f));
    body = P::unite(body, P::capsule({0.34f, 0.55f}, {0.3f - lift, 0.82f}, 0.05f));
    body = P::unite(body, P::capsule({0.64f, 0.55f}, {0.66f + lift, 0.82f}, 0.05f));
    body = P::unite(body, P::capsule({0.2f, 0.46f}, {0.1f, 0.3f}, 0.04f));
    // Outlined only after all the parts are united, so no rim shows where the legs, head and tail
    // meet the body.
    outlined(p, body, coat);
    p.fill(P::ellipse({0.74f, 0.24f}, {0.05f, 0.08f}), pal::wood);
    p.fill(P::circle({0.8f, 0.33f}, 0.025f), pal::ink);
    if (run)
        for (int i = 0; i < 3; ++i) {
            const float y = 0.36f + 0.12f * static_cast<float>(i);
            p.fill(P::capsule({0.02f, y}, {0.1f, y}, 0.018f), pal::white);
        }
}

void finger(P& p) {
    P::Shape hand = P::capsule({0.5f, 0.12f}, {0.5f, 0.55f}, 0.09f);
    hand = P::smoothUnite(hand, P::box({0.54f, 0.7f}, {0.2f, 0.18f}, 0.1f), 0.05f);
    outlined(p, hand, pal::white);
    p.fill(P::box({0.5f, 0.16f}, {0.05f, 0.04f}, 0.03f), Color::rgb(0xF4C9B8));
}

// i indexes kCoats unchecked and must lie from 0 to kCount - 1. The ears go in before the head so
// that it covers their inner edges.
void portrait(P& p, int i) {
    const Color coat = kCoats[i];
    const Color ear = lerp(coat, pal::ink, 0.35f);
    p.fill(P::circle({0.5f, 0.5f}, 0.48f), pal::surfaceAlt);
    outlined(p, P::rotate(P::ellipse({0.24f, 0.42f}, {0.12f, 0.24f}), {0.24f, 0.42f}, 20), ear);
    outlined(p, P::rotate(P::ellipse({0.76f, 0.42f}, {0.12f, 0.24f}), {0.76f, 0.42f}, -20), ear);
    outlined(p, P::ellipse({0.5f, 0.5f}, {0.3f, 0.32f}), coat);
    p.fill(P::ellipse({0.5f, 0.66f}, {0.17f, 0.13f}), lerp(coat, pal::white, 0.55f));
    p.fill(P::circle({0.39f, 0.47f}, 0.04f), pal::ink);
    p.fill(P::circle({0.61f, 0.47f}, 0.04f), pal::ink);
    p.fill(P::ellipse({0.5f, 0.6f}, {0.06f, 0.045f}), pal::ink);
    p.fill(P::intersect(P::ring({0.5f, 0.64f}, 0.07f, 0.02f), P::halfPlane({0, 0.64f}, {0, -1})), pal::ink);
}

void addOnce(eng::SpriteAtlas& atlas, const std::string& name, const std::function<void(P&)>& draw) {
    if (atlas.has(name)) return;
    // The painter holds draw by reference, so it may only be used while this call runs.
    addPaintedOnce(atlas, name, PanelIcons::kSize, PanelIcons::kSize,
                   [&draw](std::uint8_t* rgba, int stride, int w, int h) {
                       P p(rgba, stride, w, h);
                       draw(p);
                   });
}
} // namespace

void PanelIcons::addTo(eng::SpriteAtlas& atlas) {
    addOnce(atlas, "brush", brush);
    addOnce(atlas, "food", food);
    addOnce(atlas, "water", water);
    addOnce(atlas, "broom", broom);
    addOnce(atlas, "Walk", [](P& p) { gait(p, false); });
    addOnce(atlas, "Run", [](P& p) { gait(p, true); });
    addOnce(atlas, "finger", finger);
    for (int i = 0; i < DogCatalogue::kCount; ++i) addOnce(atlas, DogCatalogue::name(i), [i](P& p) { portrait(p, i); });
}

} // namespace game
