/*
 * Builds the parts of a dog kennel as separate meshes and paints matching icons for them. Seven
 * kinds, numbered from 1, each have three variants numbered from 0, and one colour table serves
 * meshes, materials and icons alike. The bowls and the bed take a variant and build its colour and
 * shape into the mesh; the walls, floor, rug and door leaf take none and are mainly white and
 * grey, while SurfaceMaterial supplies a variant's colour as a material. Frame, walls and floor
 * share one origin, with y = 0 at the bottom and the door towards -Z, so their measurements have
 * to agree.
 */
#include "game/content/KennelModels.hpp"

#include <array>
#include <cmath>
#include <string>

#include "engine/render/MeshBuilder.hpp"
#include "engine/ui/SdfPainter.hpp"
#include "engine/ui/SpriteAtlas.hpp"
#include "game/content/PaintedOnce.hpp"
#include "game/content/Style.hpp"

namespace game {

namespace {

using eng::Color;
using eng::MeshBuilder;
using eng::Vec2;
using eng::Vec3;
using P = eng::SdfPainter;
namespace pal = style::palette;

using eng::kPi;
// Frame, Walls and DoorLeaf all derive their heights from this, so changing it moves the roof, the
// gables and the door together.
constexpr float kHeight = 0.62f;
constexpr float kThick = 0.06f;
constexpr float kPorch = 0.34f; // how far the porch reaches in front of the door

constexpr Color kKennelTrim = Color::rgb(0xFFFAF0);
constexpr Color kKennelGold = Color::rgb(0xF6B93B);
constexpr Color kSteel = Color::rgb(0xB8C2CC);
constexpr Color kKibble = Color::rgb(0x9C5B34);
constexpr Color kKennelWater = Color::rgb(0x7CC8EE);
constexpr Color kPale = Color::rgb(0xFFFFFF);
constexpr Color kShade = Color::rgb(0xE4E4E4);
constexpr Color kDeepShade = Color::rgb(0xC8C8C8);

// Per kind, the three variants: the free one first, then two livelier ones.
constexpr std::array<std::array<Color, KennelModels::kVariants>, 7> kVariantColors{{
    {Color::rgb(0xE8C08A), Color::rgb(0x9A6B4F), Color::rgb(0x9FB8C8)}, // floor: light oak, walnut, slate
    {Color::rgb(0xE9D7B5), Color::rgb(0xE4572E), Color::rgb(0x2A9D8F)}, // rug: linen, tomato, teal
    {Color::rgb(0xB7794A), Color::rgb(0xD64541), Color::rgb(0x3F7CC2)}, // door: wood, red, blue
    {Color::rgb(0xB8C2CC), Color::rgb(0xF0525A), Color::rgb(0xF6B93B)}, // food bowl: steel, red, gold
    {Color::rgb(0xB8C2CC), Color::rgb(0x4AA8E0), Color::rgb(0x9B6FD1)}, // water bowl: steel, blue, violet
    {Color::rgb(0xE4622F), Color::rgb(0x4A90C8), Color::rgb(0xF08CB4)}, // bed: cushion, mattress, basket
    {Color::rgb(0xFCEFD9), Color::rgb(0xA8DDB5), Color::rgb(0xF7C6D0)}, // wall: cream, mint, blush
}};

// Takes the lowest corner where the builder wants the centre, hence the half size: a slab from y =
// 0 with height 0.62 is placed at y = 0.31.
void slab(MeshBuilder& b, Vec3 min, Vec3 size, Color color) { b.box(size, color, {.position = min + size * 0.5f}); }

Color variant(int kindnum, int v) {
    // The range check comes before the casts, which would turn a negative number into a huge
    // index. Anything out of range yields white.
    if (kindnum < 1 || kindnum > 7 || v < 0 || v >= KennelModels::kVariants) return kPale;
    // Kinds count from 1 and variants from 0: kind 4 with variant 2 reads row 3, column 2, the
    // gold food bowl.
    return kVariantColors[static_cast<std::size_t>(kindnum - 1)][static_cast<std::size_t>(v)];
}

// A bowl on the floor: a lathe-like pair of cylinders with the food or water in it.
void bowl(MeshBuilder& b, Color body, Color content, float x, float radius) {
    b.cylinder(radius, 0.07f, body, {.position = {x, 0.035f, 0}});
    // The content spans y 0.060 to 0.072 and the body ends at 0.07, so it stands 0.002 proud of
    // the solid cylinder. Any lower and the body's top would hide it.
    b.cylinder(radius * 0.8f, 0.012f, content, {.position = {x, 0.066f, 0}});
}

} // namespace

KennelModels::MeshPtr KennelModels::Frame(Color roof) {
    MeshBuilder b;
    const float w = kWidth, d = kDepth, h = kHeight;
    const float door = kDoorWidth;
    // Trim around the door and along the corners.
    slab(b, {-door * 0.5f - 0.04f, 0, -d * 0.5f - 0.015f}, {0.04f, h - 0.1f, 0.02f}, kKennelTrim);
    slab(b, {door * 0.5f, 0, -d * 0.5f - 0.015f}, {0.04f, h - 0.1f, 0.02f}, kKennelTrim);
    slab(b, {-door * 0.5f - 0.04f, h - 0.12f, -d * 0.5f - 0.015f}, {door + 0.08f, 0.04f, 0.02f}, kKennelTrim);
    // The posts are centred on the corners, so they stick out 0.035 beyond both walls and cover
    // the joint.
    for (float sx : {-1.0f, 1.0f})
        for (float sz : {-1.0f, 1.0f})
            slab(b, {sx * w * 0.5f - 0.035f, 0, sz * d * 0.5f - 0.035f}, {0.07f, h, 0.07f}, kKennelTrim);
    // Half the width plus an overhang of 0.12. Walls repeats this sum and the 32 degree pitch to
    // shape its gables, so change both places together.
    const float roofW = w * 0.5f + 0.12f;
    const float pitch = 32.0f;
    // Each roof half is the long side of a right triangle over roofW. With a roofW of 0.6 the
    // panel is about 0.71 long and the ridge rises about 0.37.
    const float slant = roofW / std::cos(pitch * kPi / 180.0f);
    const float rise = std::tan(pitch * kPi / 180.0f) * roofW;
    // A panel is placed by its middle, halfway out and halfway up, with 0.03 added for half its
    // thickness. The rotation takes the opposite sign of the side, so both outer edges slope down.
    for (float side : {-1.0f, 1.0f})
        b.roundedBox(
            {slant, 0.06f, d + 0.2f}, 0.02f, roof,
            {.position = {side * roofW * 0.5f, h + rise * 0.5f + 0.03f, 0}, .rotation = {0, 0, -side * pitch}});
    // Cylinders stand upright by default; turning this one 90 degrees about X lays it along the
    // ridge, over the seam between the panels.
    b.cylinder(0.045f, d + 0.22f, kKennelTrim, {.position = {0, h + rise + 0.04f, 0}, .rotation = {90, 0, 0}});
    b.roundedBox({0.28f, 0.1f, 0.03f}, 0.02f, kKennelGold, {.position = {0, h + 0.1f, -d * 0.5f - 0.02f}});
    return b.buildShared();
}

KennelModels::MeshPtr KennelModels::Walls() {
    MeshBuilder b;
    const float w = kWidth, d = kDepth, h = kHeight, t = kThick, door = kDoorWidth;
    slab(b, {-w * 0.5f, 0, d * 0.5f - t}, {w, h, t}, kShade); // back, in the shade inside
    slab(b, {-w * 0.5f, 0, -d * 0.5f}, {t, h, d}, kPale);
    slab(b, {w * 0.5f - t, 0, -d * 0.5f}, {t, h, d}, kPale);
    // The front is made of two side pieces and a lintel instead of one wall with a hole. The
    // opening is kDoorWidth wide and ends 0.1 below the top, at 0.52.
    slab(b, {-w * 0.5f, 0, -d * 0.5f}, {(w - door) * 0.5f, h, t}, kPale);
    slab(b, {door * 0.5f, 0, -d * 0.5f}, {(w - door) * 0.5f, h, t}, kPale);
    slab(b, {-door * 0.5f, h - 0.1f, -d * 0.5f}, {door, 0.1f, t}, kPale);
    // Clapboard lines across the sides.
    for (int i = 1; i < 4; ++i)
        for (float sx : {-1.0f, 1.0f})
            slab(b, {sx * (w * 0.5f + 0.004f) - 0.004f, h * static_cast<float>(i) / 4.0f, -d * 0.5f + 0.04f},
                 {0.008f, 0.012f, d - 0.08f}, kDeepShade);
    // Must give the same rise as in Frame, or the gables would poke through the roof or stop short
    // of it.
    const float roofW = w * 0.5f + 0.12f;
    const float rise = std::tan(32.0f * kPi / 180.0f) * roofW;
    // Fills each gable with four stacked boxes, narrowing in steps to suit the slope: full width,
    // then three quarters, a half and a quarter, each less 0.02. The 0.125 is half a step and
    // centres each box in its quarter of the rise.
    for (int i = 0; i < 4; ++i) {
        const float k = static_cast<float>(i) / 4.0f;
        for (float z : {-d * 0.5f + t * 0.5f, d * 0.5f - t * 0.5f})
            b.box({w * (1.0f - k) - 0.02f, rise / 4.0f, t}, kPale, {.position = {0, h + rise * (k + 0.125f), z}});
    }
    return b.buildShared();
}

KennelModels::MeshPtr KennelModels::Floor() {
    MeshBuilder b;
    // Boards along X, inside and out onto the porch.
    const float z0 = -kDepth * 0.5f - kPorch, z1 = kDepth * 0.5f;
    const int boards = 8;
    // The boards divide the whole depth including the porch, so their width follows kDepth and
    // kPorch. Each gives up 0.004 at both edges, which leaves grooves of 0.008 between them.
    const float step = (z1 - z0) / static_cast<float>(boards);
    for (int i = 0; i < boards; ++i)
        slab(b, {-kWidth * 0.5f - 0.02f, 0, z0 + step * static_cast<float>(i) + 0.004f},
             {kWidth + 0.04f, 0.045f, step - 0.008f}, i % 2 ? kPale : kShade);
    return b.buildShared();
}

KennelModels::MeshPtr KennelModels::Rug() {
    MeshBuilder b;
    // The three layers end at 0.014, 0.017 and 0.019. No two tops share a height, which would make
    // them flicker against each other.
    b.roundedBox({0.56f, 0.014f, 0.26f}, 0.006f, kDeepShade, {.position = {0, 0.007f, 0}});
    b.roundedBox({0.48f, 0.016f, 0.18f}, 0.006f, kPale, {.position = {0, 0.009f, 0}});
    b.cylinder(0.05f, 0.018f, kShade, {.position = {0, 0.01f, 0}});
    return b.buildShared();
}

KennelModels::MeshPtr KennelModels::DoorLeaf(bool left) {
    MeshBuilder b;
    // Half the doorway less 0.005, so two closed leaves keep 0.01 between them. The height of 0.51
    // stays 0.01 under the lintel.
    const float width = kDoorWidth * 0.5f - 0.005f, height = kHeight - 0.11f;
    // The hinge edge is at x = 0, so turning the mesh about Y swings the door. The left leaf
    // extends to +X and the right one to -X, both towards the middle of the doorway.
    const float sign = left ? 1.0f : -1.0f;
    b.box({width, height, 0.025f}, kPale, {.position = {sign * width * 0.5f, height * 0.5f, 0}});
    // Two panels and a little round window.
    for (float y : {0.28f, 0.68f})
        b.box({width * 0.62f, height * 0.24f, 0.01f}, kShade, {.position = {sign * width * 0.5f, height * y, -0.016f}});
    // Sits at 0.48 of the height, in the space between the panels, which cover 0.16 to 0.40 and
    // 0.56 to 0.80 of it.
    b.cylinder(0.035f, 0.01f, Color::rgb(0xA9DDF5),
               {.position = {sign * width * 0.5f, height * 0.48f, -0.018f}, .rotation = {90, 0, 0}});
    b.sphere(0.014f, kKennelGold, {.position = {sign * (width - 0.03f), height * 0.45f, -0.02f}});
    return b.buildShared();
}

KennelModels::MeshPtr KennelModels::FoodBowl(int v) {
    MeshBuilder b;
    const Color body = variant(4, v);
    if (v == 2) { // a double diner on a stand
        slab(b, {-0.15f, 0, -0.07f}, {0.3f, 0.03f, 0.14f}, Color::rgb(0xB7794A));
        // Stands on the 0.03 high base and reaches 0.08. At x = 0.07 either way with a radius of
        // 0.06, the two bowls keep 0.02 apart and stay within the base.
        b.cylinder(0.06f, 0.05f, body, {.position = {-0.07f, 0.055f, 0}});
        b.cylinder(0.06f, 0.05f, body, {.position = {0.07f, 0.055f, 0}});
        b.cylinder(0.048f, 0.012f, kKibble, {.position = {-0.07f, 0.078f, 0}});
        b.cylinder(0.048f, 0.012f, kKibble, {.position = {0.07f, 0.078f, 0}});
    } else {
        // Variant 1 is wider as well as recoloured. An out-of-range variant also ends up here, as
        // a plain white bowl.
        bowl(b, body, kKibble, 0, v == 1 ? 0.1f : 0.085f);
        if (v == 1) // a bone on the side
            b.capsule(0.012f, 0.07f, kPale, {.position = {0, 0.04f, -0.101f}, .rotation = {0, 0, 90}});
    }
    return b.buildShared();
}

KennelModels::MeshPtr KennelModels::WaterBowl(int v) {
    MeshBuilder b;
    const Color body = variant(5, v);
    if (v == 2) { // a fountain: a bowl with a dome and a spout
        bowl(b, body, kKennelWater, 0, 0.1f);
        b.sphere(0.045f, body, {.position = {0, 0.08f, 0.03f}, .scale = {1, 0.8f, 1}});
        // The dome's top is at 0.08 + 0.045 * 0.8 = 0.116 and this ball starts at 0.112, so it
        // touches the dome and does not float.
        b.sphere(0.018f, kKennelWater, {.position = {0, 0.13f, 0.03f}});
    } else {
        bowl(b, body, kKennelWater, 0, v == 1 ? 0.1f : 0.085f);
        if (v == 1) b.sphere(0.02f, kPale, {.position = {0, 0.04f, -0.1f}, .scale = {1, 1, 0.4f}});
    }
    return b.buildShared();
}

KennelModels::MeshPtr KennelModels::Bed(int v) {
    MeshBuilder b;
    const Color c = variant(6, v);
    const Color light = eng::lerp(c, kPale, 0.45f);
    // All three beds start at y 0.05 or 0.055, just above the 0.045 top of the floor boards, so
    // they can share the floor's origin.
    switch (v) {
    case 1: // a square mattress with a pillow
        b.roundedBox({0.62f, 0.09f, 0.5f}, 0.03f, c, {.position = {0, 0.1f, 0.06f}});
        // Its underside at 0.135 sinks 0.01 into the mattress, whose top is at 0.145. +Z is the
        // back, away from the door.
        b.roundedBox({0.3f, 0.07f, 0.14f}, 0.03f, light, {.position = {0, 0.17f, 0.24f}});
        break;
    case 2: // a wicker basket with a blanket
        b.cylinder(0.31f, 0.14f, Color::rgb(0xC98E4E), {.position = {0, 0.12f, 0.04f}});
        // Narrower than the basket by 0.04, so the wicker stays visible as a rim around it.
        b.cylinder(0.27f, 0.02f, c, {.position = {0, 0.2f, 0.04f}});
        b.roundedBox({0.3f, 0.03f, 0.2f}, 0.01f, light, {.position = {0.08f, 0.215f, 0.0f}, .rotation = {0, 25, 0}});
        break;
    default: // the round cushion the kennel comes with
        b.cylinder(0.3f, 0.08f, c, {.position = {0, 0.09f, 0.04f}});
        b.capsule(0.07f, 0.6f, c, {.position = {0, 0.12f, 0.3f}, .rotation = {0, 0, 90}});
        break;
    }
    return b.buildShared();
}

Color KennelModels::VariantColor(int kindnum, int v) { return variant(kindnum, v); }

eng::Material KennelModels::SurfaceMaterial(int kindnum, int v) {
    eng::Material m;
    m.color = variant(kindnum, v);
    return m;
}

namespace {

constexpr int kIconSize = 96;

void tile(P& p, Color bg) {
    // The shadow is the same box moved down by 0.02 and painted first, so just a thin strip of it
    // shows below the tile.
    p.fill(P::box({0.5f, 0.52f}, {0.44f, 0.44f}, 0.12f), pal::shadow);
    p.fillGradient(P::box({0.5f, 0.5f}, {0.44f, 0.44f}, 0.12f), eng::lerp(bg, pal::white, 0.55f),
                   eng::lerp(bg, pal::white, 0.3f), 0.06f, 0.94f);
}

// Blends towards a dark brown instead of scaling to black, so edges stay warm: 0 keeps the colour
// and 1 gives the brown itself.
Color darker(Color c, float by) { return eng::lerp(c, Color::rgb(0x3A2A20), by); }

// The numbers must follow the rows of kVariantColors and the prefixes in addIconsTo. An unknown
// kind leaves the bare tile.
void drawKind(P& p, int kindnum, Color c) {
    tile(p, pal::surfaceAlt);
    switch (kindnum) {
    case 1: // boards
        for (int i = 0; i < 4; ++i)
            p.fill(P::box({0.5f, 0.26f + 0.16f * static_cast<float>(i)}, {0.32f, 0.065f}, 0.02f),
                   i % 2 ? c : darker(c, 0.12f));
        break;
    case 2: // a mat with a border
        p.fill(P::box({0.5f, 0.5f}, {0.36f, 0.24f}, 0.05f), darker(c, 0.2f));
        p.fill(P::box({0.5f, 0.5f}, {0.29f, 0.17f}, 0.04f), c);
        p.fill(P::circle({0.5f, 0.5f}, 0.07f), eng::lerp(c, pal::white, 0.5f));
        break;
    case 3: // an arched door
        // The circle's radius equals the box's half width, so the arch runs straight into the
        // sides. The inner shape is 0.05 narrower on each side and leaves the frame showing.
        p.fill(P::unite(P::box({0.5f, 0.6f}, {0.22f, 0.24f}), P::circle({0.5f, 0.38f}, 0.22f)), darker(c, 0.25f));
        p.fill(P::unite(P::box({0.5f, 0.61f}, {0.17f, 0.21f}), P::circle({0.5f, 0.4f}, 0.17f)), c);
        p.fill(P::circle({0.6f, 0.58f}, 0.03f), pal::gold);
        break;
    case 4:
    case 5: { // a bowl, with food or water
        const Color content = kindnum == 4 ? kKibble : kKennelWater;
        // Painted before the bowl, whose front begins at y = 0.52 and covers the lower part. What
        // remains from 0.42 to 0.52 looks like the surface seen over the rim.
        p.fill(P::ellipse({0.5f, 0.5f}, {0.3f, 0.08f}), content);
        p.fill(P::intersect(P::ellipse({0.5f, 0.5f}, {0.34f, 0.26f}), P::halfPlane({0, 0.52f}, {0, -1})), c);
        p.fill(P::box({0.5f, 0.53f}, {0.34f, 0.02f}, 0.02f), darker(c, 0.2f));
        break;
    }
    case 6: // a cushion seen from the front
        p.fill(P::ellipse({0.5f, 0.6f}, {0.36f, 0.16f}), darker(c, 0.2f));
        p.fill(P::ellipse({0.5f, 0.55f}, {0.3f, 0.12f}), c);
        p.fill(P::capsule({0.3f, 0.42f}, {0.7f, 0.42f}, 0.07f), eng::lerp(c, pal::white, 0.3f));
        break;
    case 7: // bricks
        for (int row = 0; row < 4; ++row)
            for (int col = -1; col < 3; ++col) {
                // Odd rows shift by 0.12, half the 0.24 spacing. They need the extra column at -1:
                // in row 1 it sits at x = 0.14 and fills the left edge, while in row 0 it sits at
                // 0.02 and is clipped away entirely.
                const float x = 0.26f + 0.24f * static_cast<float>(col) + (row % 2 ? 0.12f : 0.0f);
                p.fill(P::intersect(P::box({x, 0.26f + 0.16f * static_cast<float>(row)}, {0.105f, 0.065f}, 0.02f),
                                    P::box({0.5f, 0.5f}, {0.34f, 0.34f})),
                       (row + col) % 2 ? c : darker(c, 0.1f));
            }
        break;
    default: break;
    }
}

} // namespace

void KennelModels::addIconsTo(eng::SpriteAtlas& atlas) {
    static constexpr std::array<const char*, 7> kPrefixes = {"goudiban_",    "ditan_", "goumen_",  "goupen_food",
                                                             "goupen_water", "gouwo_", "qiangzhi_"};
    for (int kind = 1; kind <= 7; ++kind)
        for (int v = 0; v < kVariants; ++v) {
            // Sprite names count from 1 although variants count from 0: kind 4 with variant 2
            // becomes goupen_food3.
            const std::string name = kPrefixes[static_cast<std::size_t>(kind - 1)] + std::to_string(v + 1);
            // A name the atlas already holds is left alone, so its sprite is neither replaced nor
            // painted again.
            if (atlas.has(name)) continue;
            const Color c = variant(kind, v);
            addPaintedOnce(atlas, name, kIconSize, kIconSize,
                           [kind = kind, c](std::uint8_t* rgba, int stride, int w, int h) {
                               P p(rgba, stride, w, h);
                               drawKind(p, kind, c);
                           });
        }
    // The house panel's floor and wall pictures share the kennel's looks.
    for (int v = 0; v < kVariants; ++v)
        for (const auto& [prefix, kind] : {std::pair{"diban_", 1}, std::pair{"qiangzhi_", 7}}) {
            const std::string name = prefix + std::to_string(v + 1);
            if (atlas.has(name)) continue;
            const Color c = variant(kind, v);
            // diban_1 gets the same colour and drawing as goudiban_1, since both use kind 1. Kind
            // and colour are captured by value, so the callback does not depend on the loop's
            // variables.
            addPaintedOnce(atlas, name, kIconSize, kIconSize,
                           [kind = kind, c](std::uint8_t* rgba, int stride, int w, int h) {
                               P p(rgba, stride, w, h);
                               drawKind(p, kind, c);
                           });
        }
    // Page markers: one, two or three dots on a pill.
    for (int page = 0; page < kVariants; ++page) {
        const std::string name = std::string("ExKind") + static_cast<char>('A' + page);
        if (atlas.has(name)) continue;
        addPaintedOnce(atlas, name, kIconSize, kIconSize / 3, [page](std::uint8_t* rgba, int stride, int w, int h) {
            P p(rgba, stride, w, h);
            // Lengths are measured in icon widths, so this 96 by 32 strip is about 0.33 high and
            // its middle lies near 0.167. The pill's corner radius equals its half height, which
            // makes the ends round.
            const float mid = p.height() * 0.5f;
            p.fill(P::box({0.5f, mid}, {0.46f, mid * 0.8f}, mid * 0.8f), pal::surfaceAlt);
            // Each marker shows all three dots, at x 0.3, 0.5 and 0.7, and highlights its own
            // page's: ExKindB has the middle one lit.
            for (int i = 0; i < kVariants; ++i)
                p.fill(P::circle({0.3f + 0.2f * static_cast<float>(i), mid}, mid * 0.42f),
                       i == page ? pal::primary : pal::disabled);
        });
    }
}

} // namespace game
