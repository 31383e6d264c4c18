/*
 * Builds the house, its furniture and its fittings as meshes out of simple solids, with no model
 * files involved. Each model function fills a local MeshBuilder with coloured shapes and passes it
 * to done(), which returns the finished mesh; nothing is cached here, so each call does the whole
 * build again. Most pieces stand on y = 0, centred on x, with their front towards -Z. Slabs are
 * given by their min corner and size, the other solids by their centre, and rotations are in
 * degrees. Details lie a few millimetres proud of the surface behind them, because faces in the
 * same plane would flicker.
 */
#include "game/content/HouseModels.hpp"

#include <algorithm>
#include <cmath>

#include "engine/render/MeshBuilder.hpp"

namespace game {

namespace {

using eng::Color;
using eng::MeshBuilder;
using eng::Vec2;
using eng::Vec3;

using eng::kPi;
// Shared by the plain wall and the doorway, so the lintel, frame and threshold stay flush with the
// stretches beside them. Walls are centred on z = 0, which puts their faces at -0.1 and 0.1.
constexpr float kWallThickness = 0.2f;

// Colours used by several models at once: changing kTrim, for example, repaints walls, windows,
// the hall and the kennel. A few shapes repeat a value as a literal and will not follow, such as
// the hat on the hall's coat stand, which equals kGold, and the sky on the TV screen, which equals
// kWater.
constexpr Color kPlankA = Color::rgb(0xD9AA78);
constexpr Color kPlankB = Color::rgb(0xCC9B68);
constexpr Color kPlankC = Color::rgb(0xE2BA8A);
constexpr Color kPaint = Color::rgb(0xF7E4C3);
constexpr Color kPanel = Color::rgb(0x9CC7A4);
constexpr Color kPanelTrim = Color::rgb(0x87B690);
constexpr Color kTrim = Color::rgb(0xFFFAF0);
constexpr Color kWood = Color::rgb(0xB7794A);
constexpr Color kDarkWood = Color::rgb(0x8A5A3C);
constexpr Color kLightWood = Color::rgb(0xE8C08A);
constexpr Color kMetal = Color::rgb(0x8C96A0);
constexpr Color kDark = Color::rgb(0x3A3634);
constexpr Color kPorcelain = Color::rgb(0xFDFBF7);
constexpr Color kWater = Color::rgb(0x7CC8EE);
constexpr Color kGlass = Color::rgb(0xA9DDF5);
constexpr Color kGold = Color::rgb(0xF6B93B);
constexpr Color kLeaf = Color::rgb(0x5DAE5B);
constexpr Color kLeafDark = Color::rgb(0x3F8F47);
constexpr Color kPot = Color::rgb(0xD9774B);
constexpr Color kCream = Color::rgb(0xFFF4E0);

HouseModels::MeshPtr done(const MeshBuilder& b) { return b.buildShared(); }

// A box given by its min corner and size, the easiest way to lay out flat pieces.

} // namespace

// Lays rows of planks along x, with their top at y = 0 so that furniture can stand on the same
// height.
HouseModels::MeshPtr HouseModels::WoodFloor(Vec2 size) {
    MeshBuilder b;
    constexpr float kPlank = 0.3f;
    const Color tones[] = {kPlankA, kPlankB, kPlankC, kPlankA, kPlankC, kPlankB};
    // Rounds to whole rows and then stretches them to fit, so no cut row is left at the edge. A
    // depth of 4 gives 13 rows of about 0.308. The minimum of 1 avoids a division by zero when the
    // depth is under half a plank.
    const int rows = std::max(1, static_cast<int>(std::round(size.y / kPlank)));
    const float rowDepth = size.y / static_cast<float>(rows);
    for (int r = 0; r < rows; ++r) {
        // Staggered joints: each row starts its planks at a different offset.
        const float offset = static_cast<float>((r * 7) % 5) * 0.55f;
        float x = -size.x * 0.5f;
        // Starting the tone at the row number gives neighbouring rows different first planks.
        int k = r;
        // The offsets run 0, 1.1, 2.2, 0.55, 1.65 and then repeat, so joints line up again only
        // every fifth row. Just the first plank varies; the ones after it are 2.2 long.
        float length = 1.4f + offset;
        // The small margin keeps rounding error from adding a sliver at the far edge.
        while (x < size.x * 0.5f - 1e-3f) {
            // Clips the last plank to the floor's edge. On a floor 6 wide, row 0 gets planks of
            // 1.4, 2.2 and 2.2, and then one of 0.2.
            const float len = std::min(length, size.x * 0.5f - x);
            // Each plank is drawn in by 0.004 on all four sides, which leaves a gap of 0.008
            // between neighbours.
            b.slab({x + 0.004f, -0.1f, -size.y * 0.5f + static_cast<float>(r) * rowDepth + 0.004f},
                   {len - 0.008f, 0.1f, rowDepth - 0.008f}, tones[(k++) % 6]);
            x += len;
            length = 2.2f;
        }
    }
    // Seams: a darker underlay shows between the planks.
    b.slab({-size.x * 0.5f, -0.12f, -size.y * 0.5f}, {size.x, 0.115f, size.y}, Color::rgb(0x9C6B42));
    return done(b);
}

// Checkerboard of whole tiles, stretched to fit like the plank rows: a width of 2 gives 4 tiles of
// 0.5. The tiles rise from y = 0 to 0.02, so this floor's surface is slightly higher than the
// wooden one.
HouseModels::MeshPtr HouseModels::TileFloor(Vec2 size) {
    MeshBuilder b;
    constexpr float kTile = 0.45f;
    const int nx = std::max(1, static_cast<int>(std::round(size.x / kTile)));
    const int nz = std::max(1, static_cast<int>(std::round(size.y / kTile)));
    const float tx = size.x / static_cast<float>(nx), tz = size.y / static_cast<float>(nz);
    for (int i = 0; i < nx; ++i)
        for (int j = 0; j < nz; ++j)
            b.roundedBox({tx - 0.02f, 0.02f, tz - 0.02f}, 0.008f,
                         (i + j) % 2 ? Color::rgb(0xCFEAF2) : Color::rgb(0xF4FBFD),
                         {.position = {-size.x * 0.5f + (static_cast<float>(i) + 0.5f) * tx, 0.01f,
                                       -size.y * 0.5f + (static_cast<float>(j) + 0.5f) * tz}});
    // The grout is one sheet under the tiles, with its top at 0.012. It shows through the 0.02
    // gaps, 0.008 below the tile surface.
    b.slab({-size.x * 0.5f, 0.0f, -size.y * 0.5f}, {size.x, 0.012f, size.y}, Color::rgb(0xA9C9D3));
    return done(b);
}

namespace {
// One stretch of wall from x0 to x1 (no doorway), with its panelled band and skirting.
void wallStretch(MeshBuilder& b, float x0, float x1, float height) {
    const float len = x1 - x0;
    // A doorway right at the end of a wall leaves a stretch with no length, or a negative one; it
    // is skipped here.
    if (len <= 0.01f) return;
    const float h = kWallThickness * 0.5f;
    b.slab({x0, 0, -h}, {len, height, kWallThickness}, kPaint);
    // The room side is -Z, so each layer of decoration starts a little further out than the wall's
    // face at -h.
    b.slab({x0, 0, -h - 0.02f}, {len, 0.95f, 0.02f}, kPanel);
    b.slab({x0, 0.93f, -h - 0.04f}, {len, 0.05f, 0.04f}, kTrim);
    // The skirting ends at 0.14 and the strips start there; with their height of 0.79 they reach
    // 0.93, the underside of the rail. On a stretch 3 long they stand at 0.45, 1.05, 1.65 and 2.25
    // from its start, and the next would come too close to the end.
    b.slab({x0, 0, -h - 0.035f}, {len, 0.14f, 0.035f}, kTrim);
    // Vertical panel strips on the band.
    for (float x = x0 + 0.45f; x < x1 - 0.2f; x += 0.6f)
        b.slab({x, 0.14f, -h - 0.03f}, {0.04f, 0.79f, 0.01f}, kPanelTrim);
    // A crown moulding along the top.
    b.slab({x0, height - 0.08f, -h - 0.03f}, {len, 0.08f, 0.03f}, kTrim);
}
} // namespace

HouseModels::MeshPtr HouseModels::Wall(float length, float height) {
    MeshBuilder b;
    wallStretch(b, -length * 0.5f, length * 0.5f, height);
    return done(b);
}

// doorX is the middle of the opening, measured from the middle of the wall. With length 4, doorX 1
// and doorWidth 1, the stretches run from -2 to 0.5 and from 1.5 to 2. doorHeight has to stay
// below height, because the lintel fills the difference.
HouseModels::MeshPtr HouseModels::WallWithDoorway(float length, float height, float doorX, float doorWidth,
                                                  float doorHeight) {
    MeshBuilder b;
    const float left = doorX - doorWidth * 0.5f, right = doorX + doorWidth * 0.5f;
    wallStretch(b, -length * 0.5f, left, height);
    wallStretch(b, right, length * 0.5f, height);
    const float h = kWallThickness * 0.5f;
    b.slab({left, doorHeight, -h}, {doorWidth, height - doorHeight, kWallThickness}, kPaint);
    // Carries the crown moulding across the opening, since each stretch stops its own at the door.
    b.slab({left, height - 0.08f, -h - 0.03f}, {doorWidth, 0.08f, 0.03f}, kTrim);
    // The frame: two jambs and a head, standing proud of the wall on the room side.
    b.slab({left - 0.1f, 0, -h - 0.05f}, {0.12f, doorHeight + 0.1f, kWallThickness + 0.07f}, kTrim);
    // Each jamb reaches 0.02 into the opening, so the clear width is doorWidth less 0.04. Allow
    // for that when sizing a door leaf.
    b.slab({right - 0.02f, 0, -h - 0.05f}, {0.12f, doorHeight + 0.1f, kWallThickness + 0.07f}, kTrim);
    b.slab({left - 0.1f, doorHeight - 0.02f, -h - 0.05f}, {doorWidth + 0.2f, 0.14f, kWallThickness + 0.07f}, kTrim);
    // The threshold.
    b.slab({left, 0, -h}, {doorWidth, 0.02f, kWallThickness}, kDarkWood);
    return done(b);
}

// The hinge edge lies on x = 0 and the leaf extends towards +X, so turning the mesh about its own
// y axis swings the door. Centring it like the other models would make it spin around its middle.
HouseModels::MeshPtr HouseModels::DoorLeaf(float width, float height, Color color) {
    MeshBuilder b;
    b.roundedBox({width, height, 0.05f}, 0.015f, color, {.position = {width * 0.5f, height * 0.5f, 0}});
    for (float y : {height * 0.28f, height * 0.7f})
        b.roundedBox({width * 0.7f, height * 0.3f, 0.02f}, 0.01f, color, {.position = {width * 0.5f, y, -0.03f}});
    // The knob sits near the free edge, on the -Z face.
    b.sphere(0.04f, kGold, {.position = {width * 0.86f, height * 0.48f, -0.05f}});
    return done(b);
}

// A flat backdrop standing on y = 0. Ground fills the lower 38 percent and sky the rest, and their
// centres, at 0.19 and 0.69 of the height, are chosen so that the two meet without a gap.
HouseModels::MeshPtr HouseModels::Outdoors(Vec2 size, Color ground, Color sky) {
    MeshBuilder b;
    b.quad({size.x, size.y * 0.62f}, sky, {.position = {0, size.y * 0.69f, 0}});
    b.quad({size.x, size.y * 0.38f}, ground, {.position = {0, size.y * 0.19f, 0}});
    // A bush and a path, enough to read as a garden through the door.
    b.sphere(0.35f, kLeafDark, {.position = {-size.x * 0.32f, size.y * 0.36f, 0.1f}, .scale = {1.2f, 0.8f, 0.3f}});
    // Set 0.01 in front of the ground, which would otherwise share its plane.
    b.quad({size.x * 0.3f, size.y * 0.38f}, Color::rgb(0xE8D8B8), {.position = {0.1f, size.y * 0.19f, -0.01f}});
    return done(b);
}

// The hall starts at z = 0, open at that end, and runs back to z = size.y. Size is the clear
// inside: walls and ceiling are added around it.
HouseModels::MeshPtr HouseModels::Hall(Vec2 size, float height) {
    MeshBuilder b;
    const float w = size.x, d = size.y;
    constexpr Color kHallFloor = Color::rgb(0xC48E5C);
    constexpr Color kHallWall = Color::rgb(0xEFD9B4);
    constexpr Color kRunner = Color::rgb(0xC94C3A);
    b.slab({-w * 0.5f, -0.02f, 0}, {w, 0.02f, d}, kHallFloor);
    for (float z = 0.25f; z < d; z += 0.5f) b.slab({-w * 0.5f, 0.0f, z}, {w, 0.004f, 0.02f}, kPlankB);
    for (float side : {-1.0f, 1.0f}) {
        b.slab({side > 0 ? w * 0.5f : -w * 0.5f - 0.06f, 0, 0}, {0.06f, height, d}, kHallWall);
        b.slab({side > 0 ? w * 0.5f - 0.02f : -w * 0.5f, 0, 0}, {0.02f, 0.12f, d}, kTrim); // skirting
    }
    b.slab({-w * 0.5f, 0, d}, {w, height, 0.06f}, kHallWall);
    b.slab({-w * 0.5f, height, 0}, {w, 0.04f, d + 0.06f}, kCream); // ceiling
    // Runner and inner stripe are stacked, with tops at 0.012 and 0.014, so the stripe shows on
    // the runner.
    b.slab({-w * 0.2f, 0.002f, 0.15f}, {w * 0.4f, 0.01f, d - 0.35f}, kRunner);
    b.slab({-w * 0.17f, 0.004f, 0.2f}, {w * 0.34f, 0.01f, d - 0.45f}, Color::rgb(0xE7A04E));
    // A window with daylight at the far end, and a coat stand by the wall.
    b.box({w * 0.42f, 0.6f, 0.02f}, kGlass, {.position = {0, 1.45f, d - 0.02f}});
    b.slab({-w * 0.23f, 1.12f, d - 0.05f}, {w * 0.46f, 0.05f, 0.05f}, kTrim);
    b.slab({-w * 0.23f, 1.75f, d - 0.05f}, {w * 0.46f, 0.05f, 0.05f}, kTrim);
    const Vec3 stand{w * 0.32f, 0, d * 0.55f};
    b.cylinder(0.025f, 1.7f, kDarkWood, {.position = stand + Vec3(0, 0.85f, 0)});
    b.cylinder(0.16f, 0.03f, kDarkWood, {.position = stand + Vec3(0, 0.015f, 0)});
    b.roundedBox({0.26f, 0.5f, 0.14f}, 0.06f, Color::rgb(0x4A90C8), {.position = stand + Vec3(-0.06f, 1.35f, 0)});
    b.sphere(0.1f, Color::rgb(0xF6B93B), {.position = stand + Vec3(0.05f, 1.72f, 0), .scale = {1.2f, 0.6f, 1.2f}});
    return done(b);
}

// A plain cover around the Hall of the same size and height, open at z = 0 like the hall itself.
// Pass both functions the same measurements.
HouseModels::MeshPtr HouseModels::HallShell(Vec2 size, float height, Color color) {
    MeshBuilder b;
    // The hall's walls are 0.06 thick, so an offset of 0.07 leaves 0.01 of air between them and
    // the cover. Thicker hall walls need a larger offset here.
    const float w = size.x, d = size.y, t = 0.02f, out = 0.07f;
    // Rests on the hall's ceiling, whose top is at height + 0.04. The sides rise to height + 0.06,
    // level with the top of this slab.
    b.slab({-w * 0.5f - out - t, height + 0.04f, 0}, {w + 2 * (out + t), t, d + out + t}, color);
    for (float side : {-1.0f, 1.0f})
        b.slab({side > 0 ? w * 0.5f + out : -w * 0.5f - out - t, -0.02f, 0}, {t, height + 0.08f, d + out}, color);
    b.slab({-w * 0.5f - out, -0.02f, d + out}, {w + 2 * out, height + 0.08f, t}, color);
    return done(b);
}

// The origin is the middle of the lower edge, so the window is placed by its sill height; the sill
// itself hangs below y = 0.
HouseModels::MeshPtr HouseModels::Window(float width, float height, Color curtain) {
    MeshBuilder b;
    const float f = 0.07f;
    b.box({width, height, 0.02f}, kGlass, {.position = {0, height * 0.5f, 0.02f}});
    b.slab({-width * 0.5f, 0, -0.05f}, {width, f, 0.08f}, kTrim);
    b.slab({-width * 0.5f, height - f, -0.05f}, {width, f, 0.08f}, kTrim);
    b.slab({-width * 0.5f, 0, -0.05f}, {f, height, 0.08f}, kTrim);
    b.slab({width * 0.5f - f, 0, -0.05f}, {f, height, 0.08f}, kTrim);
    b.slab({-0.025f, 0, -0.04f}, {0.05f, height, 0.05f}, kTrim);
    b.slab({-width * 0.5f, height * 0.5f - 0.025f, -0.04f}, {width, 0.05f, 0.05f}, kTrim);
    b.slab({-width * 0.5f - 0.08f, -0.06f, -0.14f}, {width + 0.16f, 0.06f, 0.16f}, kTrim); // sill
    // Tied-back curtains and their rail.
    b.slab({-width * 0.5f - 0.25f, height + 0.12f, -0.12f}, {width + 0.5f, 0.04f, 0.04f}, kDarkWood);
    for (float side : {-1.0f, 1.0f}) {
        // Each curtain starts at 0.02 and ends at height + 0.12, exactly under the rail. It
        // overlaps the window by 0.07, the width of the frame, and so leaves the glass clear.
        b.roundedBox({0.26f, height + 0.1f, 0.08f}, 0.04f, curtain,
                     {.position = {side * (width * 0.5f + 0.06f), height * 0.5f + 0.07f, -0.14f}});
        // Wider and deeper than the curtain, so the band shows around it.
        b.roundedBox({0.3f, 0.06f, 0.1f}, 0.03f, kGold,
                     {.position = {side * (width * 0.5f + 0.06f), height * 0.45f, -0.15f}});
    }
    return done(b);
}

// Centred on its origin in both directions, unlike the pieces that stand on the floor, so place it
// by its middle. The frame shows 0.05 on each side of the picture, so both measurements must be
// over 0.1.
HouseModels::MeshPtr HouseModels::PictureFrame(Vec2 size, Color frame, Color picture) {
    MeshBuilder b;
    b.roundedBox({size.x, size.y, 0.04f}, 0.015f, frame, {.position = {0, 0, 0}});
    b.box({size.x - 0.1f, size.y - 0.1f, 0.01f}, picture, {.position = {0, 0, -0.022f}});
    // A bone on the picture.
    b.roundedBox({size.x * 0.4f, size.y * 0.1f, 0.01f}, 0.01f, kCream, {.position = {0, 0, -0.03f}});
    for (float sx : {-1.0f, 1.0f})
        for (float sy : {-1.0f, 1.0f})
            b.sphere(size.y * 0.07f, kCream,
                     {.position = {sx * size.x * 0.2f, sy * size.y * 0.05f, -0.03f}, .scale = {1, 1, 0.3f}});
    return done(b);
}

// The measurements are fixed and just the colours vary. The door is on the -Z side, and the solids
// leave a real opening 0.5 wide and 0.52 high under the lintel.
HouseModels::MeshPtr HouseModels::Kennel(Color walls, Color roof, Color cushion) {
    MeshBuilder b;
    const float w = 0.92f, d = 0.86f, h = 0.62f, t = 0.06f;
    b.slab({-w * 0.5f, 0, -d * 0.5f}, {w, 0.05f, d}, kLightWood); // floor
    b.slab({-w * 0.5f, 0, d * 0.5f - t}, {w, h, t}, walls);       // back
    b.slab({-w * 0.5f, 0, -d * 0.5f}, {t, h, d}, walls);          // sides
    b.slab({w * 0.5f - t, 0, -d * 0.5f}, {t, h, d}, walls);
    // Front with an arched door: two posts, a lintel with a round top cut-out look.
    const float door = 0.5f;
    b.slab({-w * 0.5f, 0, -d * 0.5f}, {(w - door) * 0.5f, h, t}, walls);
    b.slab({door * 0.5f, 0, -d * 0.5f}, {(w - door) * 0.5f, h, t}, walls);
    b.slab({-door * 0.5f, h - 0.1f, -d * 0.5f}, {door, 0.1f, t}, walls);
    // Trim around the door and along the corners.
    b.slab({-door * 0.5f - 0.04f, 0, -d * 0.5f - 0.015f}, {0.04f, h - 0.1f, 0.02f}, kTrim);
    b.slab({door * 0.5f, 0, -d * 0.5f - 0.015f}, {0.04f, h - 0.1f, 0.02f}, kTrim);
    b.slab({-door * 0.5f - 0.04f, h - 0.12f, -d * 0.5f - 0.015f}, {door + 0.08f, 0.04f, 0.02f}, kTrim);
    for (float sx : {-1.0f, 1.0f})
        for (float sz : {-1.0f, 1.0f})
            b.slab({sx * w * 0.5f - 0.035f, 0, sz * d * 0.5f - 0.035f}, {0.07f, h, 0.07f}, kTrim);
    // Pitched roof, overhanging, with a ridge.
    const float roofW = w * 0.5f + 0.12f;
    // In degrees, as the rotation below expects; cos and tan need it converted to radians.
    const float pitch = 32.0f;
    // Half the roof spans 0.58 including the overhang, so each panel is 0.58 / cos 32, about 0.68
    // long, and the ridge lies 0.58 * tan 32, about 0.36, above the walls. Both follow from the
    // pitch, so a new angle still closes at the ridge.
    const float slant = roofW / std::cos(pitch * kPi / 180.0f);
    const float rise = std::tan(pitch * kPi / 180.0f) * roofW;
    for (float side : {-1.0f, 1.0f})
        b.roundedBox(
            {slant, 0.06f, d + 0.2f}, 0.02f, roof,
            {.position = {side * roofW * 0.5f, h + rise * 0.5f + 0.03f, 0}, .rotation = {0, 0, -side * pitch}});
    b.cylinder(0.045f, d + 0.22f, Color::rgb(0xFFFFFF), {.position = {0, h + rise + 0.04f, 0}, .rotation = {90, 0, 0}});
    // Gable: the triangle above the door, as stacked boxes.
    for (int i = 0; i < 4; ++i) {
        // The four steps narrow towards the ridge, with widths of 0.90, 0.67, 0.44 and 0.21.
        // Adding 0.125, half a step, turns the lower edge of a step into its centre.
        const float k = static_cast<float>(i) / 4.0f;
        b.box({w * (1.0f - k) - 0.02f, rise / 4.0f, t}, walls,
              {.position = {0, h + rise * (k + 0.125f), -d * 0.5f + t * 0.5f}});
    }
    // Name plate over the door and a round cushion inside.
    b.roundedBox({0.28f, 0.1f, 0.03f}, 0.02f, kGold, {.position = {0, h + 0.1f, -d * 0.5f - 0.02f}});
    // The cushion spans y 0.05 to 0.13 and so lies on the kennel's floor. The bolster behind it
    // just touches the back wall.
    b.cylinder(0.3f, 0.08f, cushion, {.position = {0, 0.09f, 0.04f}});
    b.capsule(0.07f, 0.6f, cushion, {.position = {0, 0.12f, 0.3f}, .rotation = {0, 0, 90}});
    return done(b);
}

HouseModels::MeshPtr HouseModels::Sofa(Color fabric) {
    MeshBuilder b;
    // Base and arms use a darker shade worked out from the fabric, so a caller passes one colour
    // and the parts still stand apart.
    const Color shade{fabric.r * 0.86f, fabric.g * 0.86f, fabric.b * 0.86f, 1};
    b.roundedBox({2.0f, 0.3f, 0.85f}, 0.08f, shade, {.position = {0, 0.27f, 0.02f}}); // base
    for (float x : {-0.47f, 0.47f}) b.roundedBox({0.9f, 0.16f, 0.66f}, 0.07f, fabric, {.position = {x, 0.49f, -0.06f}});
    // The backrest is on the +Z side and leans away from the seat, so the sofa faces -Z.
    b.roundedBox({1.98f, 0.58f, 0.24f}, 0.1f, fabric, {.position = {0, 0.67f, 0.33f}, .rotation = {-8, 0, 0}}); // back
    for (float side : {-1.0f, 1.0f})
        b.roundedBox({0.2f, 0.52f, 0.88f}, 0.09f, shade, {.position = {side * 0.98f, 0.41f, 0.02f}});
    b.roundedBox({0.42f, 0.36f, 0.14f}, 0.07f, kGold,
                 {.position = {-0.6f, 0.7f, 0.16f}, .rotation = {-10, 0, 8}}); // cushion
    b.roundedBox({0.4f, 0.34f, 0.14f}, 0.07f, Color::rgb(0x2A9D8F),
                 {.position = {0.62f, 0.7f, 0.16f}, .rotation = {-10, 0, -6}});
    for (float x : {-0.9f, 0.9f})
        for (float z : {-0.32f, 0.36f}) b.cylinder(0.04f, 0.12f, kDarkWood, {.position = {x, 0.06f, z}});
    return done(b);
}

HouseModels::MeshPtr HouseModels::CoffeeTable() {
    MeshBuilder b;
    b.roundedBox({1.1f, 0.07f, 0.6f}, 0.03f, kWood, {.position = {0, 0.4f, 0}});
    b.roundedBox({0.95f, 0.03f, 0.46f}, 0.01f, kDarkWood, {.position = {0, 0.16f, 0}});
    for (float x : {-0.48f, 0.48f})
        for (float z : {-0.23f, 0.23f}) b.cylinder(0.03f, 0.4f, kDarkWood, {.position = {x, 0.2f, z}});
    // A mug and a stack of books.
    b.cylinder(0.05f, 0.1f, Color::rgb(0xF0525A), {.position = {0.28f, 0.49f, 0.05f}});
    // The lower book lies at 0.435, the table's top, and the second starts at 0.475, where the
    // first ends. Move them together if the table's height changes.
    b.box({0.26f, 0.04f, 0.2f}, Color::rgb(0x4A90C8), {.position = {-0.25f, 0.455f, 0}, .rotation = {0, 8, 0}});
    b.box({0.24f, 0.04f, 0.18f}, kGold, {.position = {-0.24f, 0.495f, 0.01f}, .rotation = {0, -6, 0}});
    return done(b);
}

// Three layers with tops at 0.020, 0.023 and 0.025, so field and stripes stay visible. The border
// shows 0.12 all round, and the stripes are 0.6 shorter than the rug, which must therefore be
// longer than that.
HouseModels::MeshPtr HouseModels::Rug(Vec2 size, Color field, Color border) {
    MeshBuilder b;
    b.roundedBox({size.x, 0.02f, size.y}, 0.01f, border, {.position = {0, 0.01f, 0}});
    b.roundedBox({size.x - 0.24f, 0.022f, size.y - 0.24f}, 0.01f, field, {.position = {0, 0.012f, 0}});
    for (int i = 0; i < 3; ++i)
        b.box({size.x - 0.6f, 0.024f, 0.06f}, border,
              {.position = {0, 0.013f, (static_cast<float>(i) - 1.0f) * size.y * 0.22f}});
    return done(b);
}

HouseModels::MeshPtr HouseModels::TvStand() {
    MeshBuilder b;
    b.roundedBox({1.7f, 0.5f, 0.5f}, 0.04f, kDarkWood, {.position = {0, 0.29f, 0}});
    for (float x : {-0.42f, 0.42f}) b.box({0.8f, 0.38f, 0.02f}, kWood, {.position = {x, 0.29f, -0.25f}});
    for (float x : {-0.1f, 0.1f}) b.sphere(0.025f, kGold, {.position = {x, 0.29f, -0.27f}});
    for (float x : {-0.75f, 0.75f}) b.cylinder(0.035f, 0.06f, kDark, {.position = {x, 0.03f, 0}});
    // The television: a dark frame on a small foot.
    b.box({0.3f, 0.04f, 0.2f}, kDark, {.position = {0, 0.56f, 0}});
    b.box({0.08f, 0.14f, 0.05f}, kDark, {.position = {0, 0.64f, 0.02f}});
    // The front of this frame is at z = -0.015 and its middle at y = 1.1. The picture is a
    // separate mesh, TvScreen, to be placed there.
    b.roundedBox({1.36f, 0.82f, 0.07f}, 0.03f, kDark, {.position = {0, 1.1f, 0.02f}});
    // A small speaker and a plant-like lamp on the cabinet.
    b.roundedBox({0.16f, 0.3f, 0.16f}, 0.03f, Color::rgb(0x5A4C44), {.position = {-0.72f, 0.69f, 0}});
    return done(b);
}

// Centred on its own origin. At 1.24 by 0.7 it leaves 0.06 of the TvStand's frame visible on each
// side, so change the two sizes together.
HouseModels::MeshPtr HouseModels::TvScreen() {
    MeshBuilder b;
    // A cartoon on the screen: sky, a hill and a sun.
    b.quad({1.24f, 0.7f}, Color::rgb(0x7CC8EE), {.position = {0, 0, 0}});
    // Each layer sits slightly nearer to -Z than the one before, and the spheres are flattened to
    // 5 percent so that they read as discs.
    b.quad({1.24f, 0.24f}, Color::rgb(0x7BC96F), {.position = {0, -0.23f, -0.002f}});
    b.sphere(0.09f, Color::rgb(0xFFD45C), {.position = {0.38f, 0.16f, -0.004f}, .scale = {1, 1, 0.05f}});
    b.sphere(0.12f, Color::rgb(0xFFFFFF), {.position = {-0.3f, 0.18f, -0.004f}, .scale = {1.6f, 0.7f, 0.05f}});
    return done(b);
}

HouseModels::MeshPtr HouseModels::Treadmill() {
    MeshBuilder b;
    b.roundedBox({1.6f, 0.14f, 0.72f}, 0.05f, Color::rgb(0x5E6670), {.position = {0, 0.09f, 0}});
    b.box({1.4f, 0.03f, 0.52f}, kDark, {.position = {0, 0.17f, 0}}); // belt
    // The ribs rise 0.003 above the belt. The limit is 0.61 and not 0.6 because the repeated steps
    // of 0.2 gather rounding error that could drop the seventh rib.
    for (float x = -0.6f; x <= 0.61f; x += 0.2f)
        b.box({0.02f, 0.032f, 0.5f}, Color::rgb(0x4A4644), {.position = {x, 0.172f, 0}});
    for (float z : {-0.33f, 0.33f}) {
        b.box({1.5f, 0.05f, 0.06f}, Color::rgb(0xE4622F), {.position = {0, 0.18f, z}});
        b.cylinder(0.03f, 0.95f, kMetal, {.position = {0.7f, 0.6f, z}, .rotation = {0, 0, 12}});
    }
    // The console stands at the +X end, so a runner faces +X.
    b.roundedBox({0.2f, 0.26f, 0.74f}, 0.05f, Color::rgb(0x5E6670),
                 {.position = {0.62f, 1.08f, 0}, .rotation = {0, 0, 30}});
    b.box({0.03f, 0.14f, 0.4f}, Color::rgb(0x7CE0B4), {.position = {0.54f, 1.1f, 0}, .rotation = {0, 0, 30}});
    b.cylinder(0.025f, 0.74f, kMetal, {.position = {0.55f, 0.95f, 0}, .rotation = {90, 0, 0}});
    return done(b);
}

HouseModels::MeshPtr HouseModels::Bathtub() {
    MeshBuilder b;
    const float len = 1.5f, wid = 0.8f, hgt = 0.55f;
    // The tub is a solid block, not hollowed out, and the water is a thin plate at the top.
    // Heights are built from hgt plus 0.1, the space that the feet take up.
    b.roundedBox({len, hgt, wid}, 0.16f, kPorcelain, {.position = {0, hgt * 0.5f + 0.1f, 0}});
    b.roundedBox({len + 0.06f, 0.06f, wid + 0.06f}, 0.03f, kPorcelain, {.position = {0, hgt + 0.1f, 0}});
    b.roundedBox({len - 0.2f, 0.02f, wid - 0.2f}, 0.08f, kWater, {.position = {0, hgt + 0.12f, 0}});
    for (float x : {-0.55f, 0.55f})
        for (float z : {-0.28f, 0.28f}) b.sphere(0.07f, kGold, {.position = {x, 0.07f, z}});
    // Foam on the water, and the tap at the -X end.
    const float foam[][3] = {{-0.3f, 0.05f, 0.09f},
                             {0.1f, -0.18f, 0.07f},
                             {0.42f, 0.12f, 0.08f},
                             {-0.05f, 0.2f, 0.06f},
                             {0.28f, -0.06f, 0.05f}};
    // A foam entry is x, z and radius in that order: the second number goes to z, while the height
    // is the same for each blob.
    for (const auto& f : foam)
        b.sphere(f[2], Color::rgb(0xFFFFFF), {.position = {f[0], hgt + 0.14f, f[1]}, .scale = {1, 0.6f, 1}});
    b.cylinder(0.03f, 0.35f, kMetal, {.position = {-len * 0.5f + 0.06f, hgt + 0.27f, 0}});
    b.capsule(0.025f, 0.2f, kMetal, {.position = {-len * 0.5f + 0.14f, hgt + 0.43f, 0}, .rotation = {0, 0, 90}});
    b.sphere(0.045f, Color::rgb(0xF0525A), {.position = {-len * 0.5f + 0.06f, hgt + 0.3f, 0.12f}});
    b.sphere(0.045f, Color::rgb(0x4A90C8), {.position = {-len * 0.5f + 0.06f, hgt + 0.3f, -0.12f}});
    // A rubber duck.
    b.sphere(0.06f, Color::rgb(0xFFD23F), {.position = {0.3f, hgt + 0.18f, 0.18f}});
    b.sphere(0.04f, Color::rgb(0xFFD23F), {.position = {0.34f, hgt + 0.26f, 0.18f}});
    b.cone(0.02f, 0.04f, Color::rgb(0xF08A24), {.position = {0.38f, hgt + 0.26f, 0.18f}, .rotation = {0, 0, -90}});
    return done(b);
}

// Food and water bowls share this shape. With kibble off, the content stays a smooth disc.
HouseModels::MeshPtr HouseModels::Bowl(Color bowl, Color content, bool kibble) {
    MeshBuilder b;
    b.cylinder(0.17f, 0.05f, bowl, {.position = {0, 0.025f, 0}});
    b.cylinder(0.19f, 0.05f, bowl, {.position = {0, 0.075f, 0}});
    b.cylinder(0.15f, 0.01f, content, {.position = {0, 0.1f, 0}});
    if (kibble)
        for (int i = 0; i < 9; ++i) {
            // A turn of 2.4 radians is close to the golden angle, about 137.5 degrees, so the
            // pieces spread without forming visible spokes.
            const float a = static_cast<float>(i) * 2.4f;
            // Cycles through radii of 0.03, 0.08 and 0.13. The outermost piece ends at 0.158,
            // inside the bowl's 0.19.
            const float r = 0.03f + 0.1f * static_cast<float>(i % 3) / 2.0f;
            b.sphere(0.028f, content, {.position = {std::cos(a) * r, 0.108f, std::sin(a) * r}});
        }
    // The bowl's name band, in white.
    b.cylinder(0.192f, 0.015f, Color::rgb(0xFFFFFF), {.position = {0, 0.07f, 0}});
    return done(b);
}

HouseModels::MeshPtr HouseModels::FoodSack() {
    MeshBuilder b;
    b.roundedBox({0.4f, 0.5f, 0.26f}, 0.08f, Color::rgb(0xE9C46A), {.position = {0, 0.25f, 0}});
    b.roundedBox({0.36f, 0.1f, 0.22f}, 0.04f, Color::rgb(0xD4A84E), {.position = {0, 0.52f, 0}, .rotation = {0, 0, 6}});
    // Centred on the sack's front face, so half its thickness stands out. The bone goes further
    // forward for the same reason.
    b.roundedBox({0.22f, 0.16f, 0.02f}, 0.03f, Color::rgb(0xE4622F), {.position = {0, 0.26f, -0.13f}});
    b.sphere(0.04f, kCream, {.position = {0, 0.27f, -0.145f}, .scale = {1.4f, 0.8f, 0.3f}});
    return done(b);
}

HouseModels::MeshPtr HouseModels::Plant() {
    MeshBuilder b;
    b.cylinder(0.2f, 0.36f, kPot, {.position = {0, 0.18f, 0}});
    b.cylinder(0.23f, 0.06f, kPot, {.position = {0, 0.36f, 0}});
    b.cylinder(0.19f, 0.02f, Color::rgb(0x6B4A2F), {.position = {0, 0.38f, 0}});
    const float leaves[][4] = {{0, 0.75f, 0, 0.26f},
                               {0.14f, 0.6f, 0.05f, 0.2f},
                               {-0.15f, 0.62f, -0.04f, 0.21f},
                               {0.04f, 0.98f, 0.03f, 0.18f},
                               {-0.05f, 0.55f, 0.14f, 0.17f}};
    int i = 0;
    // A leaf entry is x, y, z and radius. The counter alternates the two greens, starting with the
    // lighter, so overlapping balls can be told apart.
    for (const auto& l : leaves) b.sphere(l[3], (i++ % 2) ? kLeafDark : kLeaf, {.position = {l[0], l[1], l[2]}});
    return done(b);
}

// Shapes and colours only: no light source is created here, so a glow has to come from elsewhere.
HouseModels::MeshPtr HouseModels::FloorLamp() {
    MeshBuilder b;
    b.cylinder(0.18f, 0.04f, kDark, {.position = {0, 0.02f, 0}});
    b.cylinder(0.02f, 1.5f, kDark, {.position = {0, 0.77f, 0}});
    b.cone(0.28f, 0.32f, Color::rgb(0xFFE2A8), {.position = {0, 1.62f, 0}});
    b.sphere(0.07f, Color::rgb(0xFFF6D8), {.position = {0, 1.48f, 0}});
    return done(b);
}

HouseModels::MeshPtr HouseModels::Bookshelf() {
    MeshBuilder b;
    const float w = 0.9f, h = 1.5f, d = 0.32f;
    // Open at the front (-Z), like the other furniture, with the back panel behind the books.
    b.box({w, h, 0.02f}, kDarkWood, {.position = {0, h * 0.5f, d * 0.5f - 0.01f}});
    b.slab({-w * 0.5f, h - 0.04f, -d * 0.5f}, {w, 0.06f, d}, kWood);         // top
    b.slab({-w * 0.5f, 0, -d * 0.5f - 0.01f}, {w, 0.08f, 0.04f}, kDarkWood); // plinth
    for (float side : {-1.0f, 1.0f})
        b.box({0.04f, h, d}, kWood, {.position = {side * (w * 0.5f - 0.02f), h * 0.5f, 0}});
    const Color books[] = {Color::rgb(0xE4622F), Color::rgb(0x2A9D8F), Color::rgb(0xF6B93B), Color::rgb(0x4A90C8),
                           Color::rgb(0xF0525A), Color::rgb(0x9B6FD1), Color::rgb(0x4E9A3E)};
    for (int shelf = 0; shelf < 4; ++shelf) {
        // Spreads four boards evenly, at 0.04, 0.513, 0.987 and 1.46. That leaves 0.433 between
        // them, enough for the tallest book at 0.36.
        const float y = 0.04f + static_cast<float>(shelf) * (h - 0.08f) / 3.0f;
        b.box({w - 0.06f, 0.04f, d}, kWood, {.position = {0, y, 0}});
        // The topmost board carries no books, as the shelf's top lies on it.
        if (shelf == 3) break;
        float x = -w * 0.5f + 0.08f;
        int k = shelf * 3;
        // The widest book is 0.12, so one that starts before 0.29 ends before the side panel at
        // 0.41. Each shelf gets seven books, the last starting at 0.23.
        while (x < w * 0.5f - 0.16f) {
            const float bw = 0.06f + 0.03f * static_cast<float>(k % 3);
            // Heights follow a different cycle from the widths: 0.26, 0.36, 0.31 against 0.06,
            // 0.09, 0.12.
            const float bh = 0.26f + 0.05f * static_cast<float>((k * 5) % 3);
            b.box({bw, bh, d * 0.75f}, books[k % 7], {.position = {x + bw * 0.5f, y + 0.02f + bh * 0.5f, 0.02f}});
            x += bw + 0.01f;
            ++k;
        }
    }
    return done(b);
}

HouseModels::MeshPtr HouseModels::TowelRack() {
    MeshBuilder b;
    for (float x : {-0.3f, 0.3f}) b.cylinder(0.02f, 1.0f, kMetal, {.position = {x, 0.5f, 0}});
    for (float y : {0.6f, 0.95f}) b.cylinder(0.015f, 0.62f, kMetal, {.position = {0, y, 0}, .rotation = {0, 0, 90}});
    b.roundedBox({0.5f, 0.5f, 0.06f}, 0.03f, Color::rgb(0xF0525A), {.position = {0, 0.72f, -0.02f}});
    // Slightly thicker than the towel, so the stripe shows on both faces.
    b.roundedBox({0.5f, 0.06f, 0.07f}, 0.02f, Color::rgb(0xFFFFFF), {.position = {0, 0.52f, -0.02f}});
    b.roundedBox({0.42f, 0.34f, 0.06f}, 0.03f, Color::rgb(0x2A9D8F), {.position = {0, 0.86f, 0.03f}});
    return done(b);
}

HouseModels::MeshPtr HouseModels::BathMat() {
    MeshBuilder b;
    b.roundedBox({1.0f, 0.025f, 0.6f}, 0.012f, Color::rgb(0xF7A8B8), {.position = {0, 0.0125f, 0}});
    // Five dots, with the limit set just past 0.4 so that rounding cannot lose the last. Flattened
    // to a fifth, they rise 0.005 above the mat.
    for (float x = -0.4f; x <= 0.41f; x += 0.2f)
        b.sphere(0.05f, Color::rgb(0xFFFFFF), {.position = {x, 0.02f, 0}, .scale = {1, 0.2f, 1}});
    return done(b);
}

} // namespace game
