/*
 * Builds the town's models from simple solids and planes, and computes the car horn's samples.
 * Each mesh function fills its own MeshBuilder and passes it to townMesh, which returns the shared
 * mesh. Shapes are placed by their centre, so ground pieces are raised by half their height, while
 * the wheel, plane body and propeller are centred on the origin. Small offsets keep overlapping
 * faces from flickering against each other.
 */
#include "game/content/TownModels.hpp"

#include <cmath>

#include "engine/render/MeshBuilder.hpp"
#include "game/content/Synth.hpp"

namespace game {

namespace {
using eng::Color;
using eng::MeshBuilder;
using eng::Vec2;
using eng::Vec3;

constexpr Color kLawn = Color::rgb(0x8FD16E);
constexpr Color kStreet = Color::rgb(0x5E5A66);
constexpr Color kLanePaint = Color::rgb(0xFFF4E0);
constexpr Color kStone = Color::rgb(0xE6DCCD);
constexpr Color kKerb = Color::rgb(0xCDBFAE);
constexpr Color kTimber = Color::rgb(0x9C5B34);
constexpr Color kLeaves = Color::rgb(0x4E9A3E);
constexpr Color kLeavesLight = Color::rgb(0x6CBF4E);
constexpr Color kPane = Color::rgb(0x9FD8F5);
constexpr Color kTyre = Color::rgb(0x2E2A33);
constexpr Color kChrome = Color::rgb(0xD9D9DE);
constexpr Color kDoor = Color::rgb(0x8A5A3C);
constexpr Color kPaintWhite = Color::rgb(0xFFFCF5);

TownModels::MeshPtr townMesh(const MeshBuilder& b) { return b.buildShared(); }
} // namespace

TownModels::MeshPtr TownModels::Grass(Vec2 size) { return townMesh(MeshBuilder{}.plane(size, kLawn, {}, 4)); }

TownModels::MeshPtr TownModels::Road(Vec2 size) {
    MeshBuilder b;
    b.plane(size, kStreet, {.position = {0, 0.01f, 0}});
    // z is the near end of a 1.4 long dash, and the step of 3 leaves gaps of 1.6. A road 10 long
    // gets dashes starting at -4, -1 and 2; one of length 2 or less gets none.
    for (float z = -size.y * 0.5f + 1.0f; z < size.y * 0.5f - 1.0f; z += 3.0f)
        b.plane({0.18f, 1.4f}, kLanePaint, {.position = {0, 0.02f, z + 0.7f}});
    return townMesh(b);
}

TownModels::MeshPtr TownModels::Pavement(Vec2 size) {
    MeshBuilder b;
    b.box({size.x, 0.08f, size.y}, kStone, {.position = {0, 0.04f, 0}});
    // The joints share the slab's centre but are 0.005 taller, so they show 0.0025 above its top.
    // Both ends stay free: a length of 6 has joints at -1.5, 0 and 1.5.
    for (float z = -size.y * 0.5f + 1.5f; z < size.y * 0.5f; z += 1.5f)
        b.box({size.x, 0.085f, 0.04f}, kKerb, {.position = {0, 0.04f, z}});
    return townMesh(b);
}

TownModels::MeshPtr TownModels::Crossing(float roadWidth, float depth) {
    MeshBuilder b;
    // Stripes 0.4 wide with gaps of 0.3; a road 6 wide gets eight. At 0.025 they lie above Road's
    // centre dashes at 0.02.
    for (float x = -roadWidth * 0.5f + 0.35f; x < roadWidth * 0.5f - 0.2f; x += 0.7f)
        b.plane({0.4f, depth}, kLanePaint, {.position = {x, 0.025f, 0}});
    return townMesh(b);
}

TownModels::MeshPtr TownModels::House(Vec3 size, Color walls, Color roof) {
    MeshBuilder b;
    b.box(size, walls, {.position = {0, size.y * 0.5f, 0}});
    // A pitched roof: a flattened four-sided cone over the walls.
    const float roofHeight = size.y * 0.45f;
    // Four segments turn the cone into a pyramid, and the 45 degree turn sets its sides along the
    // walls. On a 4 by 4 house the corners reach 3 from the middle, making sides of about 4.24.
    b.roundSegments = 4;
    b.cone(0.5f, 1.0f, roof,
           {.position = {0, size.y + roofHeight * 0.5f, 0},
            .rotation = {0, 45, 0},
            .scale = {size.x * 1.5f, roofHeight, size.z * 1.5f}});
    // The segment count stays on the builder, so it is raised again to keep later round shapes
    // from coming out four-sided.
    b.roundSegments = 12;
    b.box({0.9f, 1.6f, 0.06f}, kDoor, {.position = {0, 0.8f, size.z * 0.5f + 0.02f}});
    for (float x : {-size.x * 0.3f, size.x * 0.3f})
        for (float y : {size.y * 0.35f, size.y * 0.72f}) {
            // The frame comes 0.045 out of the wall and the pane 0.06, so the pane shows in front
            // of its frame.
            b.box({0.9f, 0.8f, 0.05f}, kPaintWhite, {.position = {x, y, size.z * 0.5f + 0.02f}});
            b.box({0.72f, 0.62f, 0.06f}, kPane, {.position = {x, y, size.z * 0.5f + 0.03f}});
        }
    return townMesh(b);
}

TownModels::MeshPtr TownModels::Tree(float height) {
    MeshBuilder b;
    // The trunk ends at 0.45 of the height, inside the lower crown, which starts at 0.34. The
    // upper crown reaches 0.8 + 0.2, exactly the given height.
    b.cylinder(0.14f, height * 0.45f, kTimber, {.position = {0, height * 0.225f, 0}});
    b.sphere(height * 0.28f, kLeaves, {.position = {0, height * 0.62f, 0}});
    b.sphere(height * 0.2f, kLeavesLight, {.position = {height * 0.1f, height * 0.8f, height * 0.05f}});
    return townMesh(b);
}

TownModels::MeshPtr TownModels::Bench() {
    MeshBuilder b;
    b.roundedBox({1.6f, 0.08f, 0.45f}, 0.03f, kTimber, {.position = {0, 0.45f, 0}});
    b.roundedBox({1.6f, 0.35f, 0.06f}, 0.03f, kTimber, {.position = {0, 0.72f, -0.22f}, .rotation = {-10, 0, 0}});
    for (float x : {-0.65f, 0.65f}) b.box({0.08f, 0.45f, 0.4f}, kTyre, {.position = {x, 0.22f, 0}});
    return townMesh(b);
}

TownModels::MeshPtr TownModels::Fence(float length) {
    MeshBuilder b;
    // The 1e-3 keeps the last post when rounding pushes x just past the end: length 2 gives five
    // posts, from -1 to 1.
    for (float x = -length * 0.5f; x <= length * 0.5f + 1e-3f; x += 0.5f)
        b.box({0.08f, 0.7f, 0.08f}, kPaintWhite, {.position = {x, 0.35f, 0}});
    for (float y : {0.25f, 0.55f}) b.box({length, 0.07f, 0.05f}, kPaintWhite, {.position = {0, y, 0}});
    return townMesh(b);
}

TownModels::MeshPtr TownModels::Hurdle() {
    MeshBuilder b;
    b.cylinder(0.12f, 1.6f, kTimber, {.position = {0, 0.35f, 0}, .rotation = {0, 0, 90}});
    for (float x : {-0.7f, 0.7f}) {
        b.box({0.1f, 0.4f, 0.5f}, Color::rgb(0xE4622F), {.position = {x, 0.2f, 0}});
    }
    return townMesh(b);
}

TownModels::MeshPtr TownModels::Hedge(Vec3 size) {
    return townMesh(MeshBuilder{}.roundedBox(size, 0.15f, kLeaves, {.position = {0, size.y * 0.5f, 0}}));
}

TownModels::MeshPtr TownModels::CarBody(Color paint) {
    MeshBuilder b;
    b.roundedBox({1.5f, 0.55f, 3.0f}, 0.15f, paint, {.position = {0, 0.55f, 0}});
    b.roundedBox({1.3f, 0.5f, 1.6f}, 0.15f, paint, {.position = {0, 1.05f, -0.2f}});
    b.box({1.32f, 0.34f, 1.3f}, kPane, {.position = {0, 1.07f, -0.2f}});
    for (float x : {-0.5f, 0.5f}) b.sphere(0.1f, Color::rgb(0xFFF1B0), {.position = {x, 0.6f, 1.5f}});
    b.box({1.55f, 0.12f, 0.1f}, kChrome, {.position = {0, 0.35f, 1.5f}});
    return townMesh(b);
}

TownModels::MeshPtr TownModels::BusBody() {
    MeshBuilder b;
    const Color yellow = Color::rgb(0xF6B93B);
    b.roundedBox({2.0f, 2.0f, 6.0f}, 0.2f, yellow, {.position = {0, 1.35f, 0}});
    b.box({2.04f, 0.7f, 5.2f}, kPane, {.position = {0, 1.75f, -0.2f}});
    b.box({1.7f, 0.8f, 0.06f}, kPane, {.position = {0, 1.75f, 3.0f}});
    b.box({2.06f, 0.12f, 6.0f}, Color::rgb(0xE4622F), {.position = {0, 1.0f, 0}});
    return townMesh(b);
}

// The spokes are 0.02 thicker than the tyre, so they show on both faces. With its axle along z,
// the wheel needs a quarter turn about y to roll under a body that faces +Z.
TownModels::MeshPtr TownModels::Wheel(float radius) {
    MeshBuilder b;
    // The axle is the wheel's own z axis.
    b.cylinder(radius, 0.25f, kTyre, {.rotation = {90, 0, 0}});
    // Spokes, so the turning shows.
    b.box({radius * 1.4f, 0.08f, 0.27f}, kChrome);
    b.box({0.08f, radius * 1.4f, 0.27f}, kChrome);
    return townMesh(b);
}

TownModels::MeshPtr TownModels::PlaneBody() {
    MeshBuilder b;
    const Color red = Color::rgb(0xF0525A);
    b.capsule(0.5f, 5.0f, kPaintWhite, {.rotation = {90, 0, 0}});
    b.roundedBox({7.0f, 0.12f, 1.1f}, 0.05f, red, {.position = {0, 0, 0.3f}});
    b.roundedBox({2.4f, 0.1f, 0.7f}, 0.05f, red, {.position = {0, 0.1f, -2.2f}});
    b.roundedBox({0.1f, 1.0f, 0.8f}, 0.05f, red, {.position = {0, 0.55f, -2.2f}});
    return townMesh(b);
}

// The disc's radius of 1 matches the blade's length of 2, so both forms sweep the same circle and
// can be swapped while turning.
TownModels::MeshPtr TownModels::Propeller(bool blurred) {
    MeshBuilder b;
    if (blurred) {
        // The propeller turns about its own x axis.
        b.cylinder(1.0f, 0.02f, Color::rgb(0xD9D9DE, 0.5f), {.rotation = {0, 0, 90}});
    } else {
        b.box({0.05f, 2.0f, 0.12f}, kTyre);
    }
    b.sphere(0.15f, Color::rgb(0xF0525A));
    return townMesh(b);
}

TownModels::MeshPtr TownModels::Backdrop(Vec2 size) {
    MeshBuilder b;
    // Sky, trees over a low garden wall with a hedge on it, and a lawn: the view the camera
    // shows behind the dog.
    constexpr float wall = 0.7f, hedge = 0.45f;
    b.quad({size.x, size.y}, Color::rgb(0x9FD8F5), {.position = {0, size.y * 0.5f, 0.6f}});
    for (float x : {-2.6f, -0.4f, 2.2f}) b.append(*Tree(2.8f + 0.3f * std::abs(x)), {.position = {x, 0, 0.4f}});
    b.box({size.x, wall, 0.2f}, Color::rgb(0xF7E6CC), {.position = {0, wall * 0.5f, 0}});
    for (float x = -size.x * 0.5f + 0.5f; x < size.x * 0.5f; x += 1.0f)
        b.box({0.05f, wall, 0.21f}, kKerb, {.position = {x, wall * 0.5f, 0}});
    b.roundedBox({size.x, hedge, 0.4f}, 0.15f, kLeaves, {.position = {0, wall + hedge * 0.5f, 0}});
    // The lawn runs from z = 0 to -6, while trees and sky lie at positive z, so this model is seen
    // from the -Z side.
    b.plane({size.x, 6.0f}, kLawn, {.position = {0, 0, -3.0f}});
    return townMesh(b);
}

eng::AudioClipPtr TownModels::Horn() {
    std::vector<float> out(Synth::frames(0.5));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / Synth::kRate;
        // The pitch changes at 0.22 s, inside the silent gap from 0.2 to 0.26 s, so the jump it
        // causes in f * t isn't heard.
        const double f = t < 0.22 ? 392 : 330; // two honks, the second lower
        const double gate = (t < 0.2 || (t > 0.26 && t < 0.48)) ? 1.0 : 0.0;
        // A square-ish tone: a sine and its odd partials.
        const double p = f * t;
        const float tone =
            Synth::sine(p) + Synth::sine(3 * p) / 3.0f + Synth::sine(5 * p) / 5.0f + 0.5f * Synth::sine(1.26 * p);
        // The partials can add up to about 2.03 at most, so 0.3 keeps the samples within about
        // 0.61.
        out[i] = static_cast<float>(0.3 * gate) * tone;
    }
    Synth::fadeEdges(out, 1, 0.005, 0.02);
    return eng::AudioClip::create("horn", std::move(out), 1, Synth::kRate);
}

} // namespace game
