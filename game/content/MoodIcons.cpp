/*
 * Paints small round faces into a sprite atlas by layering filled shapes, later ones over earlier
 * ones. addTo hands each name the atlas lacks to addPaintedOnce with a painter that calls happy or
 * glum; both lay down the face disc first and then the eyes and mouth. Coordinates are fractions
 * of the sprite with y growing downwards.
 */
#include "game/content/MoodIcons.hpp"

#include <string>

#include "engine/ui/SdfPainter.hpp"
#include "engine/ui/SpriteAtlas.hpp"
#include "game/content/PaintedOnce.hpp"
#include "game/content/Style.hpp"

namespace game {

namespace {
using eng::Color;
using P = eng::SdfPainter;
namespace pal = style::palette;

constexpr Color kFace = Color::rgb(0xFFD45C);
constexpr Color kGlum = Color::rgb(0xC9D6E3);
constexpr Color kFaceInk = pal::ink;

void face(P& p, Color colour) {
    p.fill(P::circle({0.5f, 0.5f}, 0.46f), Color::rgb(0x5A3A1E, 0.9f));
    p.fillGradient(P::circle({0.5f, 0.5f}, 0.42f), lerp(colour, pal::white, 0.35f), colour, 0.1f, 0.9f);
}

void dotEyes(P& p) {
    p.fill(P::ellipse({0.36f, 0.4f}, {0.05f, 0.07f}), kFaceInk);
    p.fill(P::ellipse({0.64f, 0.4f}, {0.05f, 0.07f}), kFaceInk);
}

// The lower half of a ring (a smile) or the upper half (a frown).
P::Shape arc(float centreY, float radius, bool smile) {
    // The half plane cuts the ring through its own centre, so centreY is where the ends of the
    // mouth lie, not its middle: a smile at 0.55 with radius 0.2 hangs down to about 0.75. The arc
    // sits at x = 0.5, so a caller wanting it elsewhere moves the result.
    return P::intersect(P::ring({0.5f, centreY}, radius, 0.045f),
                        smile ? P::halfPlane({0, centreY}, {0, -1}) : P::halfPlane({0, centreY}, {0, 1}));
}

void blush(P& p) {
    p.fill(P::ellipse({0.24f, 0.6f}, {0.07f, 0.045f}), pal::heart.withAlpha(0.45f));
    p.fill(P::ellipse({0.76f, 0.6f}, {0.07f, 0.045f}), pal::heart.withAlpha(0.45f));
}

void happy(P& p, int n) {
    face(p, kFace);
    switch (n) {
    case 1:
        dotEyes(p);
        p.fill(arc(0.55f, 0.2f, true), kFaceInk);
        break;
    case 2:
        dotEyes(p);
        blush(p);
        p.fill(arc(0.55f, 0.2f, true), kFaceInk);
        break;
    case 3: // heart eyes
        p.fill(P::heart({0.35f, 0.48f}, 0.15f), pal::heart);
        p.fill(P::heart({0.65f, 0.48f}, 0.15f), pal::heart);
        p.fill(arc(0.58f, 0.16f, true), kFaceInk);
        break;
    case 4: // a wide open grin
        dotEyes(p);
        p.fill(P::intersect(P::circle({0.5f, 0.56f}, 0.2f), P::halfPlane({0, 0.56f}, {0, -1})), kFaceInk);
        p.fill(P::ellipse({0.5f, 0.71f}, {0.08f, 0.04f}), pal::heart);
        break;
    default: // laughing, eyes shut
        p.fill(arc(0.44f, 0.07f, false), kFaceInk);
        p.fill(P::move(arc(0.44f, 0.07f, false), {0.28f, 0}), kFaceInk);
        p.fill(P::move(arc(0.44f, 0.07f, false), {-0.28f, 0}), kFaceInk);
        blush(p);
        p.fill(arc(0.55f, 0.2f, true), kFaceInk);
        break;
    }
}

void glum(P& p, int n) {
    face(p, kGlum);
    switch (n) {
    case 1:
        dotEyes(p);
        p.fill(arc(0.78f, 0.16f, false), kFaceInk);
        break;
    case 2: // a tear
        dotEyes(p);
        p.fill(arc(0.78f, 0.16f, false), kFaceInk);
        // The triangle's point reaches y 0.48, just under the left eye that ends at 0.47, and its
        // base dips into the circle so the two join into one drop.
        p.fill(P::unite(P::circle({0.3f, 0.6f}, 0.05f), P::polygon({{0.25f, 0.59f}, {0.3f, 0.48f}, {0.35f, 0.59f}})),
               pal::water);
        break;
    case 3: // flat mouth
        dotEyes(p);
        p.fill(P::capsule({0.36f, 0.68f}, {0.64f, 0.68f}, 0.035f), kFaceInk);
        break;
    default: // tired, eyes half shut
        p.fill(P::capsule({0.29f, 0.42f}, {0.43f, 0.42f}, 0.03f), kFaceInk);
        p.fill(P::capsule({0.57f, 0.42f}, {0.71f, 0.42f}, 0.03f), kFaceInk);
        p.fill(P::ellipse({0.5f, 0.7f}, {0.07f, 0.05f}), kFaceInk);
        break;
    }
}
} // namespace

void MoodIcons::addTo(eng::SpriteAtlas& atlas) {
    for (int n = 1; n <= 5; ++n) {
        const std::string name = "Happy" + std::to_string(n);
        // Checked here as well because addPaintedOnce accepts an existing sprite only when its
        // size matches; this keeps one of any size.
        if (!atlas.has(name))
            addPaintedOnce(atlas, name, kSize, kSize, [n](std::uint8_t* rgba, int stride, int w, int h) {
                P p(rgba, stride, w, h);
                happy(p, n);
            });
    }
    for (int n = 1; n <= 4; ++n) {
        const std::string name = "HappyNo" + std::to_string(n);
        if (!atlas.has(name))
            addPaintedOnce(atlas, name, kSize, kSize, [n](std::uint8_t* rgba, int stride, int w, int h) {
                P p(rgba, stride, w, h);
                glum(p, n);
            });
    }
}

} // namespace game
