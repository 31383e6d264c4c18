/*
 * Builds the runner's road slices, scenery, obstacles, pickups and props as coloured meshes put
 * together from simple shapes. The mesh functions each fill a fresh MeshBuilder and return its
 * result through courseMesh, so nothing is cached or shared between calls and a caller that wants
 * to reuse a mesh must keep the pointer. Road slices are centred on z = 0 and repeat their details
 * at fixed steps, so the length passed in decides whether the pattern runs on across a join.
 * BridgeSlice, RiverSurface and RiverRipples work as a set: the water bed, the plane just above it
 * and a tile of ripples.
 */
#include "game/content/RunnerModels.hpp"

#include <cmath>

#include "engine/render/MeshBuilder.hpp"
#include "engine/render/Texture.hpp"

namespace game {

namespace {

using eng::Color;
using eng::MeshBuilder;
using eng::Vec2;
using eng::Vec3;

namespace course {
constexpr Color kAsphalt = Color::rgb(0x5E6470);
constexpr Color kAsphaltDark = Color::rgb(0x535966);
constexpr Color kLine = Color::rgb(0xFFF4E0);
constexpr Color kCurb = Color::rgb(0xD8D2C8);
constexpr Color kPavement = Color::rgb(0xE9D8BE);
constexpr Color kPavementJoint = Color::rgb(0xD6C3A6);
constexpr Color kGrass = Color::rgb(0x8FCB6A);
constexpr Color kGrassDark = Color::rgb(0x7DBA5A);
constexpr Color kDirt = Color::rgb(0xC99A66);
constexpr Color kDirtDark = Color::rgb(0xB58653);
constexpr Color kWood = Color::rgb(0xB7794A);
constexpr Color kDarkWood = Color::rgb(0x8A5A3C);
constexpr Color kLightWood = Color::rgb(0xE2B884);
constexpr Color kLeaf = Color::rgb(0x5DAE5B);
constexpr Color kLeafDark = Color::rgb(0x3F8F47);
// Holds the same value as kDarkWood but is separate, so changing the timber leaves the tree trunks
// as they are.
constexpr Color kTrunk = Color::rgb(0x8A5A3C);
constexpr Color kWhite = Color::rgb(0xFFFCF5);
constexpr Color kDark = Color::rgb(0x3A3634);
constexpr Color kGlass = Color::rgb(0xA9DDF5);
constexpr Color kMetal = Color::rgb(0x8C96A0);
constexpr Color kRed = Color::rgb(0xE4622F);
constexpr Color kOrange = Color::rgb(0xF39C3D);
constexpr Color kGold = Color::rgb(0xF6B93B);
constexpr Color kGoldDark = Color::rgb(0xE0A21F);
constexpr Color kBlue = Color::rgb(0x4A90C8);
constexpr Color kTeal = Color::rgb(0x2A9D8F);
constexpr Color kPink = Color::rgb(0xF4A6A0);
// Colours both the slab under the bridge and the ground of the ripple tile, so the two match where
// the slab shows through a seam.
constexpr Color kWater = Color::rgb(0x4AA8E0);
constexpr Color kClay = Color::rgb(0xD9774B);
} // namespace course

// Common exit of the mesh functions: the builder is a local of the caller and ends with it, while
// the shared pointer keeps the mesh alive.
RunnerModels::MeshPtr courseMesh(const MeshBuilder& b) { return b.buildShared(); }

} // namespace

// Narrow is handed on before a builder is made, Town gets asphalt, and any other value lands in
// the farm branch, so a new Land needs its own case here. Town details join evenly only if length
// fits both repeats: dashes step by 5 and pavement joints by 1.5, which 15 or 30 satisfies. At 30
// the dashes start at z = -14, -9, -4, 1, 6 and 11, and the next slice's first one falls at 16,
// again 5 further on.
RunnerModels::MeshPtr RunnerModels::RoadSlice(Land land, float length) {
    if (land == Land::Narrow) return NarrowSlice(length);
    MeshBuilder b;
    const float h = length * 0.5f;
    if (land == Land::Town) {
        // A slab is given by its lowest corner and its size, so starting at -0.3 with a height of
        // 0.3 puts the top exactly on y = 0.
        b.slab({-4, -0.3f, -h}, {8, 0.3f, length}, course::kAsphalt);
        // Dashed lines between the lanes, and a darker worn track down each lane.
        for (float x : {-1.1f, 1.1f})
            for (float z = -h + 1; z < h; z += 5) b.slab({x - 0.08f, 0, z}, {0.16f, 0.01f, 2.2f}, course::kLine);
        // Markings rise 0.005 to 0.01 above the asphalt because faces in the same plane would
        // flicker. The outer track covers x = 1.7 to 2.7, clear of the dashes at 1.02 to 1.18.
        for (float x : {-2.2f, 0.0f, 2.2f}) b.slab({x - 0.5f, 0, -h}, {1.0f, 0.005f, length}, course::kAsphaltDark);
        // Slabs start from their low x, so the left side is not just the right side negated: its
        // start also moves out by the width. The kerb begins at 4 on the right but at -4.35 on the
        // left, and ends at -4.
        for (float side : {-1.0f, 1.0f}) {
            // The tops step down going outwards: kerb at 0.15, pavement at 0.1, grass at 0. The
            // joints sit at 0.1 to lie on the pavement.
            b.slab({side > 0 ? 4.0f : -4.35f, -0.3f, -h}, {0.35f, 0.45f, length}, course::kCurb);
            b.slab({side > 0 ? 4.35f : -7.35f, -0.3f, -h}, {3.0f, 0.4f, length}, course::kPavement);
            for (float z = -h; z < h; z += 1.5f)
                b.slab({side > 0 ? 4.35f : -7.35f, 0.1f, z}, {3.0f, 0.005f, 0.06f}, course::kPavementJoint);
            b.slab({side > 0 ? 7.35f : -22.35f, -0.4f, -h}, {15, 0.4f, length}, course::kGrass);
        }
    } else {
        b.slab({-4, -0.3f, -h}, {8, 0.3f, length}, course::kDirt);
        // Two wheel ruts per lane, 0.45 to either side of its centre; the middle lane's right rut
        // covers x = 0.33 to 0.57.
        for (float x : {-2.2f, 0.0f, 2.2f})
            for (float dx : {-0.45f, 0.45f})
                b.slab({x + dx - 0.12f, 0, -h}, {0.24f, 0.005f, length}, course::kDirtDark);
        for (float side : {-1.0f, 1.0f}) {
            // The grass tops out at 0.05, which is where the crop rows start. Rows run from x = 7
            // in steps of 2.5 and stop before 22, giving six a side, the last at 19.5.
            b.slab({side > 0 ? 4.0f : -24.0f, -0.25f, -h}, {20, 0.3f, length}, course::kGrass);
            // Crop rows out in the fields.
            for (float x = 7; x < 22; x += 2.5f)
                b.slab({side * x - 0.5f, 0.05f, -h}, {1.0f, 0.12f, length}, course::kGrassDark);
        }
    }
    return courseMesh(b);
}

// The deck is at y = 0 like the roads, with the water's top at -2.2. Plank seams step by 1 and
// piers by 4, so a length that is a multiple of 4 keeps both even across joins.
RunnerModels::MeshPtr RunnerModels::BridgeSlice(float length) {
    MeshBuilder b;
    const float h = length * 0.5f;
    b.slab({-24, -2.5f, -h}, {48, 0.3f, length}, course::kWater); // under the ripples, closing the seams
    b.slab({-4.2f, -0.3f, -h}, {8.4f, 0.3f, length}, course::kLightWood);
    // A seam is laid at the near end but none at the far end, since the next slice brings its own
    // there.
    for (float z = -h; z < h; z += 1.0f) b.slab({-4.2f, 0, z}, {8.4f, 0.01f, 0.06f}, course::kWood);
    for (float side : {-1.0f, 1.0f}) {
        // The rails are centred on the deck's edges at 4.2, so half of the 0.2 width overhangs.
        // The handrail starts at 0.9, exactly on top of them.
        b.slab({side * 4.2f - 0.1f, 0, -h}, {0.2f, 0.9f, length}, course::kWood);
        b.slab({side * 4.2f - 0.15f, 0.9f, -h}, {0.3f, 0.12f, length}, course::kDarkWood);
        // Piers rise from the bottom of the water slab to -0.2, which takes them 0.1 into the deck
        // and leaves no gap beneath it.
        for (float z = -h + 1; z < h; z += 4)
            b.slab({side * 4.2f - 0.3f, -2.5f, z}, {0.6f, 2.3f, 0.6f}, course::kDarkWood);
        // River banks beyond the water.
        b.slab({side > 0 ? 16.0f : -30.0f, -0.4f, -h}, {14, 0.4f, length}, course::kGrass);
    }
    return courseMesh(b);
}

// Lies at -2.18, which is 0.02 above the bridge's water slab, so the two do not share a plane. It
// is white here; the blue is in the RiverRipples tile. The length should match the bridge slice it
// goes with.
RunnerModels::MeshPtr RunnerModels::RiverSurface(float length) {
    MeshBuilder b;
    b.plane({48, length}, {1, 1, 1, 1}, {.position = {0, -2.18f, 0}});
    return courseMesh(b);
}

std::shared_ptr<eng::Texture> RunnerModels::RiverRipples() {
    // The wave below makes one full turn over this many rows, so the bottom row leads back into
    // the top one and the tile repeats without a break. The crests are half a side apart, 6 and
    // 22, which keeps them evenly spaced from tile to tile as well.
    constexpr int kSide = 32;
    auto t = std::make_shared<eng::Texture>(kSide, kSide, course::kWater);
    const Color crest = Color::rgb(0x7CC4EE);
    // Two wavy crests across the tile, running along z, so a flow along x shows.
    for (int y = 0; y < kSide; ++y)
        for (int crestAt : {6, 22}) {
            // The sway is at most 3 pixels after rounding: row 4 gives 2.5 * 0.707 = 1.77, so x =
            // 6 + 2 = 8. Together with the second pixel at x + 1, the crests stay within columns 3
            // to 26, inside the tile.
            const int x = crestAt + static_cast<int>(std::lround(2.5 * std::sin(y * 2 * 3.14159265 / kSide)));
            t->setPixel(x, y, crest);
            t->setPixel(x + 1, y, crest);
        }
    return t;
}

// Reached directly or through RoadSlice. Cobble rows step by 0.8, so a length that is a multiple
// of 0.8 keeps them even across joins.
RunnerModels::MeshPtr RunnerModels::NarrowSlice(float length) {
    MeshBuilder b;
    const float h = length * 0.5f;
    b.slab({-3.2f, -0.3f, -h}, {6.4f, 0.3f, length}, course::kPavement);
    // Cobbles in rows, a darker worn track down each of the three lanes.
    for (float z = -h; z < h; z += 0.8f) b.slab({-3.2f, 0, z}, {6.4f, 0.004f, 0.05f}, course::kPavementJoint);
    // The tracks are 0.006 high against 0.004 for the cobble joints they cross, so they cover the
    // joints instead of flickering with them.
    for (float x : {-2.0f, 0.0f, 2.0f}) b.slab({x - 0.4f, 0, -h}, {0.8f, 0.006f, length}, Color::rgb(0xD2B994));
    for (float side : {-1.0f, 1.0f}) {
        // Low garden walls with hedges on top, close on both sides.
        b.slab({side > 0 ? 3.2f : -3.75f, -0.3f, -h}, {0.55f, 1.2f, length}, Color::rgb(0xC9B8A6));
        // The coping overhangs the wall by 0.05 on each side and fills y = 0.9 to 0.98, where the
        // hedge begins. Moving the wall's height means moving both.
        b.slab({side > 0 ? 3.15f : -3.8f, 0.9f, -h}, {0.65f, 0.08f, length}, course::kCurb);
        b.slab({side > 0 ? 3.3f : -3.85f, 0.98f, -h}, {0.55f, 0.5f, length}, course::kLeafDark);
        b.slab({side > 0 ? 3.75f : -18.75f, -0.35f, -h}, {15, 0.4f, length}, course::kGrass);
    }
    return courseMesh(b);
}

// Stacked upwards with each part starting where the last ends: walls to 4, eaves to 4.5, roof cone
// to 6.9. Boxes and cones are placed by their centre, hence the half heights.
RunnerModels::MeshPtr RunnerModels::House(Color walls, Color roof) {
    MeshBuilder b;
    b.roundedBox({5, 4, 5}, 0.15f, walls, {.position = {0, 2, 0}});
    b.box({5.6f, 0.5f, 5.6f}, roof, {.position = {0, 4.25f, 0}});
    b.cone(3.6f, 2.4f, roof, {.position = {0, 5.7f, 0}, .scale = {1, 1, 1}});
    // The front wall is at z = -2.5, so a centre of -2.52 sinks the back of the door into it and
    // leaves the face 0.07 proud.
    b.box({1.2f, 2.0f, 0.1f}, course::kDarkWood, {.position = {0, 1.0f, -2.52f}});
    for (float x : {-1.6f, 1.6f}) {
        b.box({1.0f, 1.0f, 0.08f}, course::kGlass, {.position = {x, 2.6f, -2.52f}});
        b.box({1.2f, 0.12f, 0.14f}, course::kWhite, {.position = {x, 2.05f, -2.54f}});
    }
    return courseMesh(b);
}

RunnerModels::MeshPtr RunnerModels::Shop(Color awning) {
    MeshBuilder b;
    b.roundedBox({6, 3.4f, 4}, 0.12f, course::kWhite, {.position = {0, 1.7f, 0}});
    b.box({6.4f, 0.4f, 4.4f}, course::kDarkWood, {.position = {0, 3.6f, 0}});
    b.box({5.0f, 1.6f, 0.1f}, course::kGlass, {.position = {0, 1.3f, -2.02f}});
    // Six strips 1 wide, centred from -2.5 to 2.5, cover the full 6 of the front. The tilt of -20
    // lifts the edge at the wall and drops the outer one.
    for (int i = 0; i < 6; ++i)
        b.box({1.0f, 0.12f, 1.2f}, i % 2 ? course::kWhite : awning,
              {.position = {-2.5f + static_cast<float>(i), 2.6f, -2.5f}, .rotation = {-20, 0, 0}});
    return courseMesh(b);
}

// Every radius, height and offset is multiplied by size, so the tree grows from its foot and the
// trunk stays on y = 0. The main crown reaches down over the top of the trunk.
RunnerModels::MeshPtr RunnerModels::Tree(float size) {
    MeshBuilder b;
    b.cylinder(0.22f * size, 1.6f * size, course::kTrunk, {.position = {0, 0.8f * size, 0}});
    b.sphere(1.2f * size, course::kLeaf, {.position = {0, 2.3f * size, 0}});
    b.sphere(0.85f * size, course::kLeafDark, {.position = {0.5f * size, 2.9f * size, 0.3f * size}});
    b.sphere(0.8f * size, course::kLeaf, {.position = {-0.55f * size, 2.8f * size, -0.25f * size}});
    return courseMesh(b);
}

RunnerModels::MeshPtr RunnerModels::LampPost() {
    MeshBuilder b;
    b.cylinder(0.1f, 4.2f, course::kDark, {.position = {0, 2.1f, 0}});
    // The arm reaches towards -X only, with the lamp near its end, so a post has to be turned to
    // suit its side of the road.
    b.box({1.0f, 0.1f, 0.12f}, course::kDark, {.position = {-0.45f, 4.15f, 0}});
    b.sphere(0.25f, Color::rgb(0xFFE9A8), {.position = {-0.9f, 3.95f, 0}});
    return courseMesh(b);
}

RunnerModels::MeshPtr RunnerModels::Barn() {
    MeshBuilder b;
    b.box({7, 4.5f, 6}, course::kRed, {.position = {0, 2.25f, 0}});
    // The panels lean opposite ways to meet in a ridge over z = 0: half of 3.5 at 30 degrees spans
    // about 1.52, just past the 1.5 each centre is set back. The eaves come down to about 4.33,
    // below the wall tops at 4.5.
    b.box({7.6f, 0.4f, 3.5f}, course::kDark, {.position = {0, 5.2f, -1.5f}, .rotation = {-30, 0, 0}});
    b.box({7.6f, 0.4f, 3.5f}, course::kDark, {.position = {0, 5.2f, 1.5f}, .rotation = {30, 0, 0}});
    b.box({2.6f, 3.0f, 0.1f}, course::kWhite, {.position = {0, 1.5f, -3.02f}});
    // Smaller than the white panel and 0.03 further forward, so the white is left as a frame, 0.2
    // wide at the sides.
    b.box({2.2f, 2.6f, 0.12f}, course::kDarkWood, {.position = {0, 1.4f, -3.04f}});
    return courseMesh(b);
}

RunnerModels::MeshPtr RunnerModels::HayBale() {
    MeshBuilder b;
    // Turning by 90 about z lays the cylinder along x, so its centre must be one radius up to
    // touch the ground. The bands are 0.02 wider to show on the outside.
    b.cylinder(0.8f, 1.4f, course::kGold, {.position = {0, 0.8f, 0}, .rotation = {0, 0, 90}});
    b.cylinder(0.82f, 0.1f, course::kGoldDark, {.position = {0.3f, 0.8f, 0}, .rotation = {0, 0, 90}});
    b.cylinder(0.82f, 0.1f, course::kGoldDark, {.position = {-0.3f, 0.8f, 0}, .rotation = {0, 0, 90}});
    return courseMesh(b);
}

RunnerModels::MeshPtr RunnerModels::FieldFence(float length) {
    MeshBuilder b;
    // The <= puts a post at both ends when length is a multiple of 2.5: at 10 there are five, from
    // -5 to 5. Two fences laid end to end therefore have posts in the same place at the join.
    for (float z = -length * 0.5f; z <= length * 0.5f; z += 2.5f)
        b.box({0.15f, 1.1f, 0.15f}, course::kWood, {.position = {0, 0.55f, z}});
    for (float y : {0.45f, 0.9f}) b.box({0.08f, 0.12f, length}, course::kLightWood, {.position = {0, y, 0}});
    return courseMesh(b);
}

RunnerModels::MeshPtr RunnerModels::Barrel() {
    MeshBuilder b;
    b.cylinder(0.48f, 1.2f, course::kWood, {.position = {0, 0.6f, 0}});
    // The hoops need a radius above the barrel's 0.48, or they would be hidden inside it.
    for (float y : {0.2f, 0.6f, 1.0f}) b.cylinder(0.5f, 0.08f, course::kDark, {.position = {0, y, 0}});
    b.cylinder(0.4f, 0.02f, course::kDarkWood, {.position = {0, 1.21f, 0}});
    return courseMesh(b);
}

RunnerModels::MeshPtr RunnerModels::FlowerPot() {
    MeshBuilder b;
    // The cone is turned over so that its wide end is at the top, just under the rim.
    b.cone(0.55f, 0.9f, course::kClay, {.position = {0, 0.45f, 0}, .rotation = {180, 0, 0}});
    b.cylinder(0.58f, 0.14f, Color::rgb(0xC4643B), {.position = {0, 0.88f, 0}});
    b.sphere(0.42f, course::kLeaf, {.position = {0, 1.1f, 0}});
    // These angles are radians for cos and sin, unlike the degrees in .rotation; steps of 2.1 are
    // about a third of a turn.
    for (float a : {0.0f, 2.1f, 4.2f})
        b.sphere(0.12f, course::kPink, {.position = {0.3f * std::cos(a), 1.35f, 0.3f * std::sin(a)}});
    return courseMesh(b);
}

RunnerModels::MeshPtr RunnerModels::Hurdle() {
    MeshBuilder b;
    for (float x : {-0.85f, 0.85f}) b.box({0.14f, 0.9f, 0.14f}, course::kWhite, {.position = {x, 0.45f, 0}});
    // Five panels of 0.34 span 1.7, from post centre to post centre. The odd count makes both ends
    // red.
    for (int i = 0; i < 5; ++i)
        b.box({0.34f, 0.34f, 0.2f}, i % 2 ? course::kWhite : course::kRed,
              {.position = {-0.68f + 0.34f * static_cast<float>(i), 0.7f, 0}});
    b.box({1.84f, 0.08f, 0.3f}, course::kDark, {.position = {0, 0.04f, 0}});
    return courseMesh(b);
}

RunnerModels::MeshPtr RunnerModels::HighBar() {
    MeshBuilder b;
    for (float x : {-0.95f, 0.95f}) b.cylinder(0.08f, 1.7f, course::kMetal, {.position = {x, 0.85f, 0}});
    // The panels hang from 1.1 to 1.6, so 1.1 is the clear height left to roll through. Lowering
    // them or making them taller eats into that.
    for (int i = 0; i < 6; ++i)
        b.box({0.32f, 0.5f, 0.2f}, i % 2 ? course::kWhite : course::kOrange,
              {.position = {-0.8f + 0.32f * static_cast<float>(i), 1.35f, 0}});
    return courseMesh(b);
}

RunnerModels::MeshPtr RunnerModels::Bus() {
    MeshBuilder b;
    // Centring the 8 long body on z = 4 puts its front at z = 0, so the bus is placed by its nose
    // and not by its middle.
    b.roundedBox({2.0f, 2.4f, 8.0f}, 0.25f, course::kGold, {.position = {0, 1.5f, 4}});
    b.box({2.04f, 0.5f, 8.04f}, course::kWhite, {.position = {0, 1.0f, 4}});
    b.box({1.7f, 0.9f, 0.06f}, course::kGlass, {.position = {0, 2.0f, -0.02f}});
    // Gives four windows a side, at 1.4, 3.0, 4.6 and 6.2; each is 1.2 long, leaving 0.4 between
    // them.
    for (float z = 1.4f; z < 7.5f; z += 1.6f)
        for (float x : {-1.02f, 1.02f}) b.box({0.06f, 0.7f, 1.2f}, course::kGlass, {.position = {x, 2.1f, z}});
    for (float z : {1.3f, 6.6f})
        for (float x : {-0.9f, 0.9f})
            b.cylinder(0.38f, 0.3f, course::kDark, {.position = {x, 0.38f, z}, .rotation = {0, 0, 90}});
    b.box({2.0f, 0.3f, 8.0f}, Color::rgb(0xE0A21F), {.position = {0, 2.75f, 4}});
    return courseMesh(b);
}

RunnerModels::MeshPtr RunnerModels::RoadWorks() {
    MeshBuilder b;
    b.box({1.9f, 0.5f, 0.4f}, course::kWhite, {.position = {0, 0.25f, 0}});
    // The panels stand on the base at 0.5 and end at 1.7, which is where the cones start, so the
    // whole barrier is 2.4 high.
    for (int i = 0; i < 4; ++i)
        b.box({0.48f, 1.2f, 0.3f}, i % 2 ? course::kWhite : course::kRed,
              {.position = {-0.72f + 0.48f * static_cast<float>(i), 1.1f, 0}});
    for (float x : {-0.75f, 0.75f}) b.cone(0.25f, 0.7f, course::kOrange, {.position = {x, 2.05f, 0}});
    return courseMesh(b);
}

RunnerModels::MeshPtr RunnerModels::Car(Color body) {
    MeshBuilder b;
    b.roundedBox({1.8f, 0.8f, 3.6f}, 0.25f, body, {.position = {0, 0.75f, 0}});
    // The cabin's underside at 1.1 is a little below the body's top at 1.15, which hides the join.
    b.roundedBox({1.5f, 0.7f, 1.9f}, 0.2f, body, {.position = {0, 1.45f, 0.2f}});
    b.box({1.3f, 0.5f, 0.05f}, course::kGlass, {.position = {0, 1.45f, -0.76f}, .rotation = {-15, 0, 0}});
    for (float x : {-0.65f, 0.65f}) b.sphere(0.13f, Color::rgb(0xFFF3B0), {.position = {x, 0.8f, -1.8f}});
    for (float z : {-1.1f, 1.1f})
        for (float x : {-0.85f, 0.85f})
            b.cylinder(0.34f, 0.26f, course::kDark, {.position = {x, 0.34f, z}, .rotation = {0, 0, 90}});
    return courseMesh(b);
}

RunnerModels::MeshPtr RunnerModels::Cart() {
    MeshBuilder b;
    b.box({1.8f, 0.8f, 2.6f}, course::kWood, {.position = {0, 1.0f, 0}});
    b.box({1.9f, 0.12f, 2.7f}, course::kDarkWood, {.position = {0, 1.45f, 0}});
    // Flattened to 0.6 of its height and sunk partly into the cart, so it shows as a heap above
    // the rim.
    b.sphere(0.7f, course::kGold, {.position = {0, 1.6f, 0.3f}, .scale = {1.1f, 0.6f, 1.4f}});
    for (float z : {-0.8f, 0.8f})
        for (float x : {-0.95f, 0.95f})
            b.cylinder(0.45f, 0.14f, course::kDarkWood, {.position = {x, 0.45f, z}, .rotation = {0, 0, 90}});
    return courseMesh(b);
}

namespace {
// Shared body for Cow and Pig, facing -Z. All measures scale with size, which keeps the feet on y
// = 0, and the legs run slightly into the body so no gap opens. Callers add their own features
// afterwards in plain units.
void quadruped(MeshBuilder& b, Color body, Color head, Color legs, float size) {
    b.roundedBox({0.9f * size, 0.8f * size, 1.7f * size}, 0.3f * size, body, {.position = {0, 1.15f * size, 0}});
    b.roundedBox({0.55f * size, 0.55f * size, 0.6f * size}, 0.18f * size, head,
                 {.position = {0, 1.45f * size, -1.05f * size}});
    for (float x : {-0.3f, 0.3f})
        for (float z : {-0.6f, 0.6f})
            b.cylinder(0.11f * size, 0.8f * size, legs, {.position = {x * size, 0.4f * size, z * size}});
    for (float x : {-0.14f, 0.14f})
        b.sphere(0.05f * size, course::kDark, {.position = {x * size, 1.55f * size, -1.36f * size}});
}
} // namespace

RunnerModels::MeshPtr RunnerModels::Cow() {
    MeshBuilder b;
    quadruped(b, course::kWhite, course::kWhite, course::kWhite, 1.1f);
    // The patches, muzzle and horns are set for a size of 1.1 and do not scale: the head's front
    // is then at -1.35 * 1.1 = -1.485, where the muzzle sits. Changing the size means moving them
    // too.
    b.sphere(0.3f, course::kDark, {.position = {0.46f, 1.4f, 0.2f}, .scale = {0.3f, 1, 1.3f}});
    b.sphere(0.25f, course::kDark, {.position = {-0.46f, 1.2f, -0.3f}, .scale = {0.3f, 1, 1.2f}});
    b.roundedBox({0.5f, 0.3f, 0.2f}, 0.08f, course::kPink, {.position = {0, 1.42f, -1.48f}});
    for (float x : {-0.25f, 0.25f}) b.cone(0.06f, 0.25f, course::kLightWood, {.position = {x, 1.95f, -1.1f}});
    return courseMesh(b);
}

RunnerModels::MeshPtr RunnerModels::Sheep() {
    MeshBuilder b;
    b.sphere(0.75f, course::kWhite, {.position = {0, 1.0f, 0}, .scale = {1, 0.9f, 1.3f}});
    for (float x : {-0.35f, 0.0f, 0.35f}) b.sphere(0.35f, course::kWhite, {.position = {x, 1.55f, 0.1f}});
    b.roundedBox({0.45f, 0.5f, 0.5f}, 0.16f, course::kDark, {.position = {0, 1.3f, -0.95f}});
    for (float x : {-0.3f, 0.3f})
        for (float z : {-0.45f, 0.45f}) b.cylinder(0.08f, 0.6f, course::kDark, {.position = {x, 0.3f, z}});
    return courseMesh(b);
}

RunnerModels::MeshPtr RunnerModels::Pig() {
    MeshBuilder b;
    quadruped(b, course::kPink, course::kPink, course::kPink, 0.8f);
    // Placed for a size of 0.8, where the head's front is at -1.08; the turn of 90 points the disc
    // along z.
    b.cylinder(0.14f, 0.12f, Color::rgb(0xE58C8C), {.position = {0, 1.15f, -1.1f}, .rotation = {90, 0, 0}});
    return courseMesh(b);
}

// Length is measured along the ground and the board is the hypotenuse: length 4 and height 3 give
// a run of 5 at about 36.9 degrees. The negative angle makes the +Z end the high one. With the
// deck, the piece reaches to length + 8.
RunnerModels::MeshPtr RunnerModels::Ramp(float length, float height) {
    MeshBuilder b;
    const float slope = std::atan2(height, length) * 57.29578f;
    const float run = std::sqrt(length * length + height * height);
    b.box({1.9f, 0.2f, run}, course::kLightWood,
          {.position = {0, height * 0.5f, length * 0.5f}, .rotation = {-slope, 0, 0}});
    // Quarters are exact in floating point, so t stops at 1 without a cleat at the top. The extra
    // 0.12 lifts each cleat from the board's centre line to its surface.
    for (float t = 0.25f; t < 1; t += 0.25f)
        b.box({1.9f, 0.05f, 0.1f}, course::kWood,
              {.position = {0, height * t + 0.12f, length * t}, .rotation = {-slope, 0, 0}});
    for (float x : {-0.9f, 0.9f})
        b.box({0.15f, height, 0.15f}, course::kDarkWood, {.position = {x, height * 0.5f, length}});
    // The deck the ramp leads onto.
    b.box({1.9f, 0.3f, 8}, course::kLightWood, {.position = {0, height - 0.15f, length + 4}});
    for (float z : {length + 0.5f, length + 7.5f})
        for (float x : {-0.85f, 0.85f})
            b.box({0.2f, height, 0.2f}, course::kDarkWood, {.position = {x, height * 0.5f, z}});
    return courseMesh(b);
}

RunnerModels::MeshPtr RunnerModels::JumpPad() {
    MeshBuilder b;
    b.roundedBox({1.6f, 0.25f, 1.6f}, 0.08f, course::kTeal, {.position = {0, 0.125f, 0}});
    // Each layer starts where the one below ends: pad to 0.25, disc to 0.35, stripes to 0.39.
    b.cylinder(0.6f, 0.1f, course::kGold, {.position = {0, 0.3f, 0}});
    for (float z : {-0.4f, 0.0f, 0.4f})
        b.box({0.5f, 0.04f, 0.12f}, course::kWhite, {.position = {0, 0.37f, z}, .rotation = {0, 45, 0}});
    return courseMesh(b);
}

RunnerModels::MeshPtr RunnerModels::Trench() {
    MeshBuilder b;
    // The pit: a dark floor well below the road, its walls, and a striped kerb at both ends.
    b.box({1.9f, 0.02f, 3.0f}, Color::rgb(0x2B2623), {.position = {0, 0.005f, 1.5f}});
    // Nothing is cut out of the road: the floor is a thin sheet with its top at 0.015, just high
    // enough to cover road markings of up to 0.01.
    for (float x : {-0.95f, 0.95f}) b.box({0.08f, 0.06f, 3.0f}, course::kDark, {.position = {x, 0.03f, 1.5f}});
    for (float z : {0.0f, 3.0f})
        for (int i = 0; i < 5; ++i)
            b.box({0.38f, 0.1f, 0.2f}, i % 2 ? course::kWhite : course::kOrange,
                  {.position = {-0.76f + 0.38f * static_cast<float>(i), 0.05f, z}});
    for (float x : {-0.85f, 0.85f}) b.cone(0.18f, 0.55f, course::kOrange, {.position = {x, 0.3f, -0.3f}});
    return courseMesh(b);
}

RunnerModels::MeshPtr RunnerModels::Rocket() {
    MeshBuilder b;
    constexpr float kY = 1.4f;
    // A turn of 90 about x points a shape's top to +Z and -90 points it to -Z, which is why the
    // nose cone and the flames have opposite signs.
    b.capsule(0.36f, 2.0f, course::kRed, {.position = {0, kY, 0.25f}, .rotation = {90, 0, 0}});
    for (float z : {-0.2f, 0.5f})
        b.cylinder(0.38f, 0.14f, course::kWhite, {.position = {0, kY, z}, .rotation = {90, 0, 0}});
    b.cone(0.36f, 0.7f, course::kGold, {.position = {0, kY, -0.95f}, .rotation = {-90, 0, 0}});
    // Each blade passes right through the body, so two of them at right angles look like four
    // fins.
    for (float a : {45.0f, 135.0f})
        b.box({0.06f, 1.3f, 0.55f}, course::kBlue, {.position = {0, kY, 1.0f}, .rotation = {0, 0, a}});
    b.cone(0.26f, 0.8f, Color::rgb(0xFFC94A), {.position = {0, kY, 1.6f}, .rotation = {90, 0, 0}});
    b.cone(0.14f, 0.5f, Color::rgb(0xFFF4E0), {.position = {0, kY, 1.45f}, .rotation = {90, 0, 0}});
    return courseMesh(b);
}

// Centred on the origin and not standing on y = 0, as are the other pickups, so the caller has to
// raise them. The inner disc is thicker by 0.02 and shows on both faces.
RunnerModels::MeshPtr RunnerModels::Coin() {
    MeshBuilder b;
    b.cylinder(0.38f, 0.1f, course::kGold, {.rotation = {90, 0, 0}});
    b.cylinder(0.26f, 0.12f, course::kGoldDark, {.rotation = {90, 0, 0}});
    return courseMesh(b);
}

RunnerModels::MeshPtr RunnerModels::MagnetPickup() {
    MeshBuilder b;
    b.box({0.25f, 0.7f, 0.25f}, course::kRed, {.position = {-0.3f, 0.1f, 0}});
    b.box({0.25f, 0.7f, 0.25f}, course::kRed, {.position = {0.3f, 0.1f, 0}});
    b.box({0.85f, 0.25f, 0.25f}, course::kRed, {.position = {0, -0.3f, 0}});
    // A hair wider than the arms, so the white covers the red where they overlap.
    for (float x : {-0.3f, 0.3f}) b.box({0.26f, 0.18f, 0.26f}, course::kWhite, {.position = {x, 0.5f, 0}});
    return courseMesh(b);
}

RunnerModels::MeshPtr RunnerModels::MultiplierPickup() {
    MeshBuilder b;
    b.roundedBox({0.9f, 0.9f, 0.25f}, 0.12f, course::kTeal);
    // "x2" in blocks.
    b.box({0.1f, 0.4f, 0.06f}, course::kWhite, {.position = {-0.2f, 0, -0.14f}, .rotation = {0, 0, 40}});
    b.box({0.1f, 0.4f, 0.06f}, course::kWhite, {.position = {-0.2f, 0, -0.14f}, .rotation = {0, 0, -40}});
    // Three bars joined by an upper stroke at x = 0.28 and a lower one at 0.12, which form a 2
    // when +X is to the right.
    b.box({0.22f, 0.07f, 0.06f}, course::kWhite, {.position = {0.2f, 0.15f, -0.14f}});
    b.box({0.07f, 0.12f, 0.06f}, course::kWhite, {.position = {0.28f, 0.08f, -0.14f}});
    b.box({0.22f, 0.07f, 0.06f}, course::kWhite, {.position = {0.2f, 0, -0.14f}});
    b.box({0.07f, 0.12f, 0.06f}, course::kWhite, {.position = {0.12f, -0.08f, -0.14f}});
    b.box({0.22f, 0.07f, 0.06f}, course::kWhite, {.position = {0.2f, -0.15f, -0.14f}});
    return courseMesh(b);
}

RunnerModels::MeshPtr RunnerModels::ShoePickup() {
    MeshBuilder b;
    b.roundedBox({0.45f, 0.35f, 0.9f}, 0.14f, course::kBlue, {.position = {0, 0, 0.05f}});
    b.roundedBox({0.45f, 0.45f, 0.4f}, 0.14f, course::kBlue, {.position = {0, 0.3f, 0.25f}});
    b.box({0.5f, 0.1f, 0.95f}, course::kWhite, {.position = {0, -0.2f, 0.05f}});
    b.box({0.05f, 0.25f, 0.3f}, course::kGold, {.position = {0.26f, 0.35f, 0.35f}, .rotation = {0, 0, -20}});
    return courseMesh(b);
}

RunnerModels::MeshPtr RunnerModels::JetpackPickup() {
    MeshBuilder b;
    for (float x : {-0.22f, 0.22f}) {
        b.capsule(0.2f, 0.9f, course::kRed, {.position = {x, 0, 0}});
        b.cone(0.16f, 0.25f, course::kDark, {.position = {x, -0.55f, 0}, .rotation = {180, 0, 0}});
    }
    b.box({0.3f, 0.5f, 0.15f}, course::kMetal, {.position = {0, 0.05f, 0.1f}});
    return courseMesh(b);
}

RunnerModels::MeshPtr RunnerModels::JetpackProp() {
    MeshBuilder b;
    for (float x : {-0.14f, 0.14f}) {
        b.capsule(0.12f, 0.55f, course::kRed, {.position = {x, 0, 0}, .rotation = {80, 0, 0}});
        // The -100 is the tanks' 80 turned by 180, so the flames point straight out of the rear
        // end.
        b.cone(0.12f, 0.3f, Color::rgb(0xFFC94A), {.position = {x, -0.05f, -0.4f}, .rotation = {-100, 0, 0}});
    }
    return courseMesh(b);
}

// The same U as MagnetPickup at roughly a quarter of the size, without the white tips.
RunnerModels::MeshPtr RunnerModels::MagnetProp() {
    MeshBuilder b;
    b.box({0.08f, 0.22f, 0.08f}, course::kRed, {.position = {-0.08f, 0, 0}});
    b.box({0.08f, 0.22f, 0.08f}, course::kRed, {.position = {0.08f, 0, 0}});
    b.box({0.24f, 0.08f, 0.08f}, course::kRed, {.position = {0, -0.1f, 0}});
    return courseMesh(b);
}

RunnerModels::MeshPtr RunnerModels::Shards(Color color) {
    MeshBuilder b;
    const Vec3 at[] = {
        {-0.4f, 0.1f, 0.1f}, {0.35f, 0.12f, -0.2f}, {0.0f, 0.08f, 0.4f}, {-0.2f, 0.1f, -0.45f}, {0.5f, 0.06f, 0.3f}};
    // The count must match the array above. Turning by multiples of i gives each shard its own
    // tilt, yet the same pile every time; shard 3 is turned by 45, 111 and 30.
    for (int i = 0; i < 5; ++i)
        b.box({0.35f, 0.12f, 0.25f}, color, {.position = at[i], .rotation = {15.0f * i, 37.0f * i, 10.0f * i}});
    return courseMesh(b);
}

} // namespace game
