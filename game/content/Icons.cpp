/*
 * Paints the icon set from simple shapes laid out in a unit square whose y grows downwards. Each
 * drawing function fills its shapes back to front, so later fills cover earlier ones, and a table
 * pairs the functions with icon names. paint looks a name up in that table and draws into the
 * caller's pixels, addAll gives the atlas one such painting callback per name, and buildAtlas puts
 * a process-wide cache behind a mutex on top of both. The drawing functions keep no state of their
 * own.
 */
#include "game/content/Icons.hpp"

#include <mutex>
#include <string>
#include <utility>

#include "engine/ui/SdfPainter.hpp"
#include "engine/ui/SpriteAtlas.hpp"
#include "game/content/Style.hpp"

namespace game {

namespace {
using eng::Color;
using eng::Vec2;
using P = eng::SdfPainter;
namespace pal = style::palette;

constexpr Color kPureWhite{1, 1, 1, 1};
constexpr float kOutline = 0.035f;

// Scales the colour channels but keeps alpha, so a rim gets darker without turning translucent: at
// 0.72 a channel of 0.5 becomes 0.36.
Color shade(Color c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }
Color tintTowardsWhite(Color c, float f) { return lerp(c, kPureWhite, f); }

// A sticker look: a darker rim, then the body with a soft top-to-bottom gradient.
void outlined(P& p, const P::Shape& shape, Color fill, float y0, float y1) {
    // The rim has to go down first: the grown shape is filled whole, and the gradient then covers
    // all of it but a border 0.035 wide.
    p.fill(P::grow(shape, kOutline), shade(fill, 0.72f));
    p.fillGradient(shape, tintTowardsWhite(fill, 0.35f), fill, y0, y1);
}

void shine(P& p, Vec2 at, Vec2 radii, float alpha = 0.55f) {
    p.fill(P::ellipse(at, radii), kPureWhite.withAlpha(alpha));
}

P::Shape arrowRight() {
    // The shaft ends at x = 0.6, past the head's back edge at 0.52, so the two overlap and merge
    // without a seam. Growing the triangle also rounds its corners.
    return P::unite(P::capsule({0.2f, 0.5f}, {0.6f, 0.5f}, 0.07f),
                    P::grow(P::polygon({{0.52f, 0.27f}, {0.8f, 0.5f}, {0.52f, 0.73f}}), 0.04f));
}

P::Shape speakerBody() {
    // Shared by both speaker icons. With the growth its right edge lies at x = 0.51, and what
    // those icons add must start to the right of that.
    return P::grow(
        P::polygon({{0.17f, 0.39f}, {0.3f, 0.39f}, {0.48f, 0.22f}, {0.48f, 0.78f}, {0.3f, 0.61f}, {0.17f, 0.61f}}),
        0.03f);
}

void drawCoin(P& p) {
    const Vec2 c{0.5f, 0.5f};
    // Works from the outside in: the 0.44 disc stays visible as a rim 0.06 wide around the 0.38
    // disc, and the ring, star and glint go on top of that.
    p.fill(P::circle(c, 0.44f), shade(pal::gold, 0.78f));
    p.fillGradient(P::circle(c, 0.38f), Color::rgb(0xFFDC7A), pal::gold, 0.12f, 0.88f);
    p.stroke(P::circle(c, 0.29f), 0.035f, shade(pal::gold, 0.82f));
    p.fill(P::star({0.5f, 0.52f}, 0.17f, 0.075f, 5, 0.015f), shade(pal::gold, 0.85f));
    p.fill(P::capsule({0.3f, 0.34f}, {0.38f, 0.24f}, 0.03f), kPureWhite.withAlpha(0.6f));
}

void drawHeart(P& p) {
    const auto heart = P::heart({0.5f, 0.86f}, 0.62f);
    outlined(p, heart, pal::heart, 0.18f, 0.86f);
    shine(p, {0.33f, 0.36f}, {0.075f, 0.05f});
}

void drawDrop(P& p) {
    // The triangle's base at y = 0.55 lies inside the circle, whose top is at 0.35, so the smooth
    // union only has to soften the two flanks.
    const auto drop = P::smoothUnite(P::circle({0.5f, 0.62f}, 0.27f),
                                     P::polygon({{0.5f, 0.08f}, {0.27f, 0.55f}, {0.73f, 0.55f}}), 0.04f);
    outlined(p, drop, pal::water, 0.1f, 0.9f);
    shine(p, {0.4f, 0.62f}, {0.05f, 0.09f}, 0.5f);
}

void drawBone(P& p) {
    P::Shape bone = P::capsule({0.3f, 0.5f}, {0.7f, 0.5f}, 0.085f);
    for (Vec2 knob : {Vec2{0.25f, 0.41f}, Vec2{0.25f, 0.59f}, Vec2{0.75f, 0.41f}, Vec2{0.75f, 0.59f}})
        bone = P::smoothUnite(bone, P::circle(knob, 0.1f), 0.03f);
    // Turned after the knobs have been joined, so shaft and knobs tilt as one piece. Negative
    // degrees turn anticlockwise on screen, which lifts the right end.
    bone = P::rotate(bone, {0.5f, 0.5f}, -30);
    p.fill(P::grow(bone, kOutline), Color::rgb(0x9C7A5B));
    p.fillGradient(bone, Color::rgb(0xFFFAF0), Color::rgb(0xF3DFC0), 0.2f, 0.8f);
}

void drawPaw(P& p) {
    const Color brown = Color::rgb(0x9C6644);
    p.fill(P::smoothUnite(P::ellipse({0.5f, 0.67f}, {0.21f, 0.17f}), P::ellipse({0.5f, 0.76f}, {0.16f, 0.1f}), 0.05f),
           brown);
    // Each toe turns about its own centre, so the angle changes its lean and not its place. The
    // signs mirror left and right, making the toes fan outwards.
    p.fill(P::rotate(P::ellipse({0.25f, 0.45f}, {0.08f, 0.105f}), {0.25f, 0.45f}, -20), brown);
    p.fill(P::rotate(P::ellipse({0.4f, 0.29f}, {0.085f, 0.11f}), {0.4f, 0.29f}, -8), brown);
    p.fill(P::rotate(P::ellipse({0.6f, 0.29f}, {0.085f, 0.11f}), {0.6f, 0.29f}, 8), brown);
    p.fill(P::rotate(P::ellipse({0.75f, 0.45f}, {0.08f, 0.105f}), {0.75f, 0.45f}, 20), brown);
    shine(p, {0.42f, 0.6f}, {0.06f, 0.035f}, 0.3f);
}

void drawStar(P& p) {
    outlined(p, P::star({0.5f, 0.54f}, 0.43f, 0.2f, 5, 0.05f), pal::gold, 0.1f, 0.9f);
    shine(p, {0.42f, 0.42f}, {0.05f, 0.035f}, 0.5f);
}

void drawLock(P& p) {
    const Color metal = Color::rgb(0xB9ABA0);
    // The half plane's normal points away from the side that is kept, so this leaves the upper arc
    // of the ring. The legs stand at 0.5 - 0.19 and 0.5 + 0.19, on the ring's radius, and their
    // radius of 0.0375 is half its width, so arc and legs join evenly.
    const auto shackle = P::unite(P::intersect(P::ring({0.5f, 0.4f}, 0.19f, 0.075f), P::halfPlane({0, 0.42f}, {0, 1})),
                                  P::unite(P::capsule({0.31f, 0.4f}, {0.31f, 0.56f}, 0.0375f),
                                           P::capsule({0.69f, 0.4f}, {0.69f, 0.56f}, 0.0375f)));
    p.fill(P::grow(shackle, kOutline * 0.8f), shade(metal, 0.7f));
    p.fill(shackle, metal);
    // Painted after the shackle to hide the ends of its legs: the body's top edge is at y = 0.43
    // and the legs reach below 0.56.
    outlined(p, P::box({0.5f, 0.65f}, {0.3f, 0.22f}, 0.07f), pal::gold, 0.43f, 0.87f);
    p.fill(P::unite(P::circle({0.5f, 0.61f}, 0.055f), P::box({0.5f, 0.7f}, {0.024f, 0.07f}, 0.02f)),
           shade(pal::gold, 0.55f));
}

// One right-pointing shape serves four icons. With y downwards, positive degrees turn clockwise,
// so 90 points down and -90 points up.
void drawArrow(P& p, float degrees) { p.fill(P::rotate(arrowRight(), {0.5f, 0.5f}, degrees), kPureWhite); }

void drawGear(P& p) {
    const Vec2 c{0.5f, 0.5f};
    // Eight teeth, 45 degrees apart. The first spans y 0.05 to 0.25 and the disc's top is at 0.2,
    // so each tooth is rooted 0.05 deep.
    P::Shape gear = P::circle(c, 0.3f);
    for (int i = 0; i < 8; ++i)
        gear =
            P::unite(gear, P::rotate(P::box({0.5f, 0.15f}, {0.075f, 0.1f}, 0.025f), c, 45.0f * static_cast<float>(i)));
    // The hole is subtracted, not painted over, so whatever lies behind the icon shows through it.
    p.fill(P::subtract(gear, P::circle(c, 0.12f)), kPureWhite);
}

void drawSpeaker(P& p) {
    p.fill(speakerBody(), kPureWhite);
    // With the normal towards -X, the part right of x = 0.56 is kept. That leaves a gap of 0.05 to
    // the speaker's body, without which the two white shapes would run together.
    p.fill(P::intersect(P::ring({0.5f, 0.5f}, 0.15f, 0.06f), P::halfPlane({0.56f, 0}, {-1, 0})), kPureWhite);
    p.fill(P::intersect(P::ring({0.5f, 0.5f}, 0.29f, 0.06f), P::halfPlane({0.62f, 0}, {-1, 0})), kPureWhite);
}

void drawSpeakerOff(P& p) {
    p.fill(speakerBody(), kPureWhite);
    p.fill(P::unite(P::capsule({0.62f, 0.38f}, {0.84f, 0.62f}, 0.045f),
                    P::capsule({0.62f, 0.62f}, {0.84f, 0.38f}, 0.045f)),
           kPureWhite);
}

void drawMusic(P& p) {
    P::Shape notes = P::rotate(P::ellipse({0.3f, 0.73f}, {0.11f, 0.085f}), {0.3f, 0.73f}, -20);
    // The second note is the first one moved by 0.4 across and 0.09 up, head and stem alike. Move
    // both parts together or the stem leaves its head.
    notes = P::unite(notes, P::rotate(P::ellipse({0.7f, 0.64f}, {0.11f, 0.085f}), {0.7f, 0.64f}, -20));
    notes = P::unite(notes, P::capsule({0.385f, 0.7f}, {0.385f, 0.27f}, 0.035f));
    notes = P::unite(notes, P::capsule({0.785f, 0.61f}, {0.785f, 0.18f}, 0.035f));
    notes =
        P::unite(notes, P::grow(P::polygon({{0.37f, 0.24f}, {0.8f, 0.14f}, {0.8f, 0.24f}, {0.37f, 0.34f}}), 0.015f));
    p.fill(notes, kPureWhite);
}

void drawBack(P& p) {
    p.fill(P::unite(P::capsule({0.6f, 0.24f}, {0.36f, 0.5f}, 0.075f), P::capsule({0.36f, 0.5f}, {0.6f, 0.76f}, 0.075f)),
           kPureWhite);
}

void drawClose(P& p) {
    p.fill(P::unite(P::capsule({0.28f, 0.28f}, {0.72f, 0.72f}, 0.075f),
                    P::capsule({0.28f, 0.72f}, {0.72f, 0.28f}, 0.075f)),
           kPureWhite);
}

void drawPlay(P& p) { p.fill(P::grow(P::polygon({{0.37f, 0.27f}, {0.74f, 0.5f}, {0.37f, 0.73f}}), 0.07f), kPureWhite); }

void drawPause(P& p) {
    p.fill(P::unite(P::box({0.36f, 0.5f}, {0.085f, 0.27f}, 0.05f), P::box({0.64f, 0.5f}, {0.085f, 0.27f}, 0.05f)),
           kPureWhite);
}

void drawCamera(P& p) {
    const auto body =
        P::unite(P::box({0.5f, 0.57f}, {0.38f, 0.25f}, 0.08f), P::box({0.5f, 0.31f}, {0.13f, 0.08f}, 0.04f));
    // In a one-colour glyph detail has to come from gaps: a 0.17 hole is cut and a 0.1 disc put
    // back, which leaves a clear ring 0.07 wide as the lens.
    p.fill(P::subtract(P::subtract(body, P::circle({0.5f, 0.58f}, 0.17f)), P::circle({0.76f, 0.43f}, 0.03f)),
           kPureWhite);
    p.fill(P::circle({0.5f, 0.58f}, 0.1f), kPureWhite);
}

void drawShopBag(P& p) {
    // Keeps the ring above y = 0.37. The bag's top edge is at 0.33 and is painted later, so it
    // covers the cut ends.
    const auto handle = P::intersect(P::ring({0.5f, 0.36f}, 0.15f, 0.055f), P::halfPlane({0, 0.37f}, {0, 1}));
    p.fill(P::grow(handle, kOutline * 0.8f), shade(pal::primary, 0.65f));
    p.fill(handle, shade(pal::primary, 0.9f));
    const auto bag = P::grow(P::polygon({{0.22f, 0.36f}, {0.78f, 0.36f}, {0.84f, 0.85f}, {0.16f, 0.85f}}), 0.03f);
    outlined(p, bag, pal::primary, 0.33f, 0.88f);
    p.fill(P::box({0.5f, 0.5f}, {0.3f, 0.025f}, 0.02f), kPureWhite.withAlpha(0.45f));
}

void drawTv(P& p) {
    const Color wood = Color::rgb(0x8A5E42);
    p.fill(P::unite(P::capsule({0.5f, 0.3f}, {0.34f, 0.1f}, 0.022f), P::capsule({0.5f, 0.3f}, {0.66f, 0.1f}, 0.022f)),
           shade(wood, 0.8f));
    p.fill(P::unite(P::box({0.26f, 0.88f}, {0.05f, 0.04f}, 0.02f), P::box({0.74f, 0.88f}, {0.05f, 0.04f}, 0.02f)),
           shade(wood, 0.7f));
    outlined(p, P::box({0.5f, 0.58f}, {0.41f, 0.28f}, 0.08f), wood, 0.3f, 0.86f);
    p.fillGradient(P::box({0.45f, 0.58f}, {0.28f, 0.2f}, 0.06f), Color::rgb(0x9ED3F2), pal::sky, 0.38f, 0.78f);
    shine(p, {0.33f, 0.47f}, {0.07f, 0.035f}, 0.45f);
    p.fill(P::circle({0.82f, 0.5f}, 0.035f), pal::gold);
    p.fill(P::circle({0.82f, 0.64f}, 0.035f), pal::gold);
}

void drawCheck(P& p) {
    p.fill(
        P::unite(P::capsule({0.24f, 0.52f}, {0.42f, 0.7f}, 0.075f), P::capsule({0.42f, 0.7f}, {0.78f, 0.3f}, 0.075f)),
        kPureWhite);
}

void drawCircle(P& p) { p.fill(P::circle({0.5f, 0.5f}, 0.46f), kPureWhite); }

// A plain function pointer is enough because the arrow lambdas capture nothing and convert to one.
struct Entry {
    std::string_view name;
    void (*draw)(P&);
};

constexpr Entry kEntries[] = {
    {"coin", drawCoin},
    {"heart", drawHeart},
    {"drop", drawDrop},
    {"bone", drawBone},
    {"paw", drawPaw},
    {"star", drawStar},
    {"lock", drawLock},
    {"arrow_left", [](P& p) { drawArrow(p, 180); }},
    {"arrow_right", [](P& p) { drawArrow(p, 0); }},
    {"arrow_up", [](P& p) { drawArrow(p, -90); }},
    {"arrow_down", [](P& p) { drawArrow(p, 90); }},
    {"gear", drawGear},
    {"speaker", drawSpeaker},
    {"speaker_off", drawSpeakerOff},
    {"music", drawMusic},
    {"back", drawBack},
    {"close", drawClose},
    {"play", drawPlay},
    {"pause", drawPause},
    {"camera", drawCamera},
    {"shop_bag", drawShopBag},
    {"tv", drawTv},
    {"check", drawCheck},
    {"circle", drawCircle},
};
// Compares the counts only. The spelling must be kept equal by hand, because addAll takes its
// names from kNames and ignores what paint returns.
static_assert(std::size(kEntries) == Icons::kNames.size());
} // namespace

bool Icons::paint(std::string_view name, std::uint8_t* rgba, int stride, int w, int h) {
    for (const Entry& e : kEntries)
        if (e.name == name) {
            // The painter is created after a match, so an unknown name leaves the caller's pixels
            // untouched.
            P painter(rgba, stride, w, h);
            e.draw(painter);
            return true;
        }
    return false;
}

void Icons::addAll(eng::SpriteAtlas& atlas, int size) {
    // The callback may hold the string_view by value, since kNames refers to string literals that
    // live as long as the program.
    for (std::string_view name : kNames)
        atlas.add(std::string(name), size, size,
                  [name](std::uint8_t* rgba, int stride, int w, int h) { paint(name, rgba, stride, w, h); });
}

std::shared_ptr<eng::SpriteAtlas> Icons::buildAtlas() {
    const auto paintAll = [] {
        auto atlas = std::make_shared<eng::SpriteAtlas>(1024, 512);
        addAll(*atlas);
        return atlas;
    };
    // The icons never change, a world's atlas may (a scene adds its own sprites), and painting
    // costs far more than a copy. The game has one world, so the first atlas is handed out as
    // painted; from the second on (tests, tools) a painted copy is kept and copied.
    static std::mutex guard;
    static bool askedBefore = false;
    static std::shared_ptr<const eng::SpriteAtlas> painted;
    const std::lock_guard lock(guard);
    if (!std::exchange(askedBefore, true)) return paintAll();
    // The first call paints and keeps nothing, the second paints the master and copies it, and
    // from the third on there is just the copy. The master is const and never handed out, so
    // sprites a scene adds stay in its own atlas. The lock is held while painting, so a concurrent
    // caller waits instead of painting a second master.
    if (!painted) painted = paintAll();
    return std::make_shared<eng::SpriteAtlas>(*painted);
}

} // namespace game
