/*
 * Builds the toy meshes from spheres, capsules and a cylinder. Each function fills its own
 * MeshBuilder and returns the shared mesh. Radii and heights are chosen together, so changing a
 * radius means moving its centre too if the toy is to stay on the floor.
 */
#include "game/content/ToyModels.hpp"

#include "engine/render/MeshBuilder.hpp"
#include "game/content/Style.hpp"

namespace game {

namespace {
using eng::Color;
using eng::MeshBuilder;
using eng::Vec3;

constexpr Color kBallRed = Color::rgb(0xE8443A);
constexpr Color kBallStripe = Color::rgb(0xFFF4E0);
constexpr Color kBoneWhite = Color::rgb(0xF5E9D3);
constexpr Color kRopeBlue = Color::rgb(0x4A90C8);
constexpr Color kRopeCream = Color::rgb(0xF3E2C2);
constexpr Color kPlushBrown = Color::rgb(0xC98E5A);
constexpr Color kPlushLight = Color::rgb(0xF0CFA8);
constexpr Color kToyEye = Color::rgb(0x3A2A20);
} // namespace

ToyModels::MeshPtr ToyModels::Ball() {
    MeshBuilder b;
    b.roundSegments = 16;
    // Centred on the origin. The band's radius of 0.1212 puts it just outside the ball's 0.12
    // surface.
    b.sphere(kBallRadius, kBallRed);
    // A pale band round the middle, so the ball is seen to roll.
    b.cylinder(kBallRadius * 1.01f, 0.05f, kBallStripe, {.rotation = {90, 0, 0}});
    return b.buildShared();
}

ToyModels::MeshPtr ToyModels::Bone() {
    MeshBuilder b;
    // The shaft hangs 0.005 above the floor; the knobs, whose height equals their radius, carry
    // the bone.
    b.capsule(0.035f, 0.34f, kBoneWhite, {.position = {0, 0.04f, 0}, .rotation = {0, 0, 90}});
    for (float x : {-0.17f, 0.17f})
        for (float z : {-0.035f, 0.035f}) b.sphere(0.045f, kBoneWhite, {.position = {x, 0.045f, z}});
    return b.buildShared();
}

ToyModels::MeshPtr ToyModels::Rope() {
    MeshBuilder b;
    // A twisted rope: alternating beads along a gentle curve, a knot at each end.
    for (int i = 0; i < 9; ++i) {
        const float t = static_cast<float>(i) / 8.0f;
        const float x = -0.2f + 0.4f * t;
        // A parabola that is 0 at both ends, where the knots sit, and 0.05 in the middle; t = 0.25
        // gives 0.0375.
        const float z = 0.05f * (1.0f - (2 * t - 1) * (2 * t - 1));
        b.sphere(0.032f, i % 2 ? kRopeBlue : kRopeCream, {.position = {x, 0.032f, z}});
    }
    for (float x : {-0.24f, 0.24f}) b.sphere(0.05f, kRopeBlue, {.position = {x, 0.05f, 0}});
    return b.buildShared();
}

ToyModels::MeshPtr ToyModels::Plush() {
    MeshBuilder b;
    // A sitting teddy: body, head, ears, muzzle, paws.
    b.sphere(0.11f, kPlushBrown, {.position = {0, 0.11f, 0}, .scale = {1, 1.1f, 0.9f}});
    b.sphere(0.075f, kPlushBrown, {.position = {0, 0.27f, 0.01f}});
    // Each pass makes one side's ear, paw and eye. Paws and eyes lie at negative z, so the teddy
    // faces -Z.
    for (float x : {-0.055f, 0.055f}) {
        b.sphere(0.03f, kPlushBrown, {.position = {x, 0.33f, 0}});
        b.sphere(0.035f, kPlushLight, {.position = {x * 1.2f, 0.03f, -0.08f}});
        b.sphere(0.012f, kToyEye, {.position = {x * 0.45f, 0.29f, -0.065f}});
    }
    b.sphere(0.032f, kPlushLight, {.position = {0, 0.255f, -0.065f}});
    b.sphere(0.012f, kToyEye, {.position = {0, 0.265f, -0.095f}});
    b.sphere(0.06f, kPlushLight, {.position = {0, 0.12f, -0.07f}, .scale = {1, 1.1f, 0.5f}});
    return b.buildShared();
}

} // namespace game
