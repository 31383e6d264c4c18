#include "game/content/DogModel.hpp"

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "engine/anim/Animator.hpp"
#include "engine/core/StaticReset.hpp"
#include "engine/core/World.hpp"
#include "engine/render/ContactShadow.hpp"
#include "engine/render/MeshBuilder.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "game/content/DogAnimation.hpp"
#include "game/content/DogPose.hpp"

namespace game {

namespace {

using eng::Color;
using eng::MeshBuilder;
using eng::Placement;
using eng::Vec3;

constexpr Color kNose = Color::rgb(0x2B2220);
constexpr Color kEye = Color::rgb(0x1E1816);
constexpr Color kGlint = Color::rgb(0xFFFFFF);
constexpr Color kInnerEar = Color::rgb(0xF2B4A6);
constexpr Color kTongue = Color::rgb(0xF07F8C);
constexpr Color kTag = Color::rgb(0xF6B93B); // the collar tag

constexpr float kBodyRadius = DogModel::kBodyRadius;
constexpr float kBodyLength = 0.62f;
using eng::kPi;

const DogModel::Look kLooks[DogModel::kLookCount] = {
    // DogA: golden, cream chest, floppy ears, plumed tail.
    {Color::rgb(0xE3A857), Color::rgb(0xC98A3E), Color::rgb(0xF7E1B5), Color::rgb(0xE4622F), DogModel::Pattern::Chest,
     DogModel::Ears::Floppy, DogModel::Tail::Bushy, 1.0f, 0.22f, 1.0f},
    // DogB: white with black spots.
    {Color::rgb(0xF6F2EA), Color::rgb(0x2E2A2B), Color::rgb(0xF6F2EA), Color::rgb(0x2A9D8F), DogModel::Pattern::Spots,
     DogModel::Ears::Floppy, DogModel::Tail::Straight, 1.0f, 0.24f, 1.05f},
    // DogC: grey with a white mask and belly, prick ears, curled tail.
    {Color::rgb(0x7D8A99), Color::rgb(0x55606E), Color::rgb(0xF4F1EC), Color::rgb(0xD64541), DogModel::Pattern::Mask,
     DogModel::Ears::Pointy, DogModel::Tail::Curly, 1.05f, 0.23f, 1.0f},
    // DogD: short-legged orange with white socks, big prick ears, a stub.
    {Color::rgb(0xE58A3C), Color::rgb(0xFFF6E8), Color::rgb(0xFFF6E8), Color::rgb(0x4A90C8), DogModel::Pattern::Socks,
     DogModel::Ears::Pointy, DogModel::Tail::Stub, 0.95f, 0.12f, 1.15f},
    // DogE: small chocolate with cream patches and long ears.
    {Color::rgb(0x7A4B33), Color::rgb(0xF1DDC0), Color::rgb(0xE8D2B2), Color::rgb(0xF0525A), DogModel::Pattern::Patches,
     DogModel::Ears::Long, DogModel::Tail::Straight, 0.85f, 0.19f, 0.95f},
    // DogF: tan with a black saddle, white belly and tail tip.
    {Color::rgb(0xD99A52), Color::rgb(0x3A302C), Color::rgb(0xFBF5EA), Color::rgb(0x4E9A3E), DogModel::Pattern::Saddle,
     DogModel::Ears::Floppy, DogModel::Tail::Straight, 0.95f, 0.2f, 1.0f},
    // DogG: little fluffy white with round ears and a curl.
    {Color::rgb(0xFBF6EE), Color::rgb(0xEADFCF), Color::rgb(0xFFFFFF), Color::rgb(0x9B6FD1), DogModel::Pattern::Solid,
     DogModel::Ears::Round, DogModel::Tail::Curly, 0.8f, 0.17f, 0.8f},
    // DogH: big black with tan points.
    {Color::rgb(0x302A2A), Color::rgb(0xC07A3E), Color::rgb(0xC07A3E), Color::rgb(0xF6B93B), DogModel::Pattern::Socks,
     DogModel::Ears::Pointy, DogModel::Tail::Stub, 1.25f, 0.26f, 1.1f},
};

float bodyHeight(const DogModel::Look& look) { return look.legLength + 0.12f; }

// The neck, the ears and the tail have the same shape on every dog with the same kind of ears or
// tail: they are built once, painted in swatch keys, and each dog's renderer gives the keys its
// own colours, so the renderer draws all the dogs' copies of one in a single instanced draw.
constexpr Color kMainKey = eng::Material::swatch(0); // coat; an ear's own colour
constexpr Color kTrimKey = eng::Material::swatch(1); // collar; a tail's tip

using Swatches = std::array<Color, eng::Material::kSwatches>;
Swatches swatches(Color main, Color trim) {
    Swatches s = eng::Material::kSwatchKeys;
    s[0] = main;
    s[1] = trim;
    return s;
}

// Shared while any dog uses them; built again once every dog that used them is gone.
enum class SharedPart { Neck, Ear, Tail };
using SharedKey = std::tuple<SharedPart, int, int>;
std::map<SharedKey, std::weak_ptr<eng::Mesh>> sharedMeshes;
const eng::StaticReset resetSharedMeshes{[] { sharedMeshes.clear(); }};

template <class Build>
std::shared_ptr<eng::Mesh> shared(const SharedKey& key, Build build) {
    std::weak_ptr<eng::Mesh>& slot = sharedMeshes[key];
    std::shared_ptr<eng::Mesh> mesh = slot.lock();
    if (!mesh) {
        mesh = build().buildShared();
        slot = mesh;
    }
    return mesh;
}

// Dogs are seen up close in the selected-dog views: rounder than the furniture.
MeshBuilder dogBuilder() {
    MeshBuilder b;
    b.roundSegments = 16;
    b.cornerSegments = 3;
    return b;
}

eng::Object& part(eng::World& world, eng::Object& parent, const char* name, const Vec3& joint,
                  std::shared_ptr<eng::Mesh> mesh) {
    eng::Object& o = world.createObject(name, &parent);
    o.transform().localPosition = joint;
    o.addComponent<eng::MeshRenderer>(std::move(mesh));
    return o;
}
eng::Object& part(eng::World& world, eng::Object& parent, const char* name, const Vec3& joint,
                  const MeshBuilder& mesh) {
    return part(world, parent, name, joint, mesh.buildShared());
}
eng::Object& part(eng::World& world, eng::Object& parent, const char* name, const Vec3& joint,
                  std::shared_ptr<eng::Mesh> mesh, const Swatches& colours) {
    eng::Object& o = part(world, parent, name, joint, std::move(mesh));
    o.getComponent<eng::MeshRenderer>()->material.swatches = colours;
    return o;
}

// A round marking: a sphere sunk into a surface so only a cap shows.
void spot(MeshBuilder& b, const Vec3& at, float radius, Color color) { b.sphere(radius, color, {.position = at}); }

MeshBuilder bodyMesh(const DogModel::Look& look) {
    const float y = bodyHeight(look);
    MeshBuilder b = dogBuilder();
    b.capsule(kBodyRadius, kBodyLength, look.coat, {.position = {0, y, 0}, .rotation = {90, 0, 0}});
    b.sphere(0.155f, look.coat, {.position = {0, y + 0.02f, 0.17f}});
    const bool lightBelly = look.pattern != DogModel::Pattern::Solid && look.pattern != DogModel::Pattern::Spots;
    if (lightBelly) b.capsule(0.125f, 0.46f, look.belly, {.position = {0, y - 0.045f, 0.02f}, .rotation = {90, 0, 0}});

    switch (look.pattern) {
    case DogModel::Pattern::Chest:
    case DogModel::Pattern::Mask:
    case DogModel::Pattern::Socks:
        spot(b, {0, y - 0.01f, 0.245f}, 0.12f, look.pattern == DogModel::Pattern::Socks ? look.marking : look.belly);
        break;
    case DogModel::Pattern::Spots: {
        // (angle from the top, position along the body)
        const float spots[][2] = {{20, 0.12f},  {-50, 0.02f},   {75, -0.12f}, {-15, -0.2f},
                                  {110, 0.16f}, {-100, -0.06f}, {45, -0.27f}, {-70, 0.2f}};
        for (const auto& s : spots) {
            const float a = s[0] * kPi / 180.0f;
            spot(b, {std::sin(a) * 0.132f, y + std::cos(a) * 0.132f, s[1]}, 0.045f, look.marking);
        }
        break;
    }
    case DogModel::Pattern::Saddle:
        b.roundedBox({0.29f, 0.12f, 0.44f}, 0.06f, look.marking, {.position = {0, y + 0.075f, -0.05f}});
        break;
    case DogModel::Pattern::Patches:
        spot(b, {0.07f, y + 0.07f, -0.1f}, 0.11f, look.marking);
        spot(b, {-0.08f, y + 0.04f, 0.12f}, 0.085f, look.marking);
        break;
    case DogModel::Pattern::Solid:
        // A fluffy coat: soft tufts at the chest and the rump.
        spot(b, {0, y + 0.0f, 0.25f}, 0.12f, look.coat);
        spot(b, {0, y + 0.04f, -0.22f}, 0.14f, look.coat);
        break;
    }
    return b;
}

// From its joint in the chest up to the head's joint, with the collar around it.
MeshBuilder neckMesh() {
    MeshBuilder b = dogBuilder();
    b.capsule(0.085f, 0.2f, kMainKey, {.position = {0, 0.08f, 0.05f}, .rotation = {30, 0, 0}});
    b.cylinder(0.098f, 0.045f, kTrimKey, {.position = {0, 0.08f, 0.06f}, .rotation = {30, 0, 0}});
    b.sphere(0.022f, kTag, {.position = {0, 0.02f, 0.15f}});
    return b;
}

MeshBuilder headMesh(const DogModel::Look& look) {
    MeshBuilder b = dogBuilder();
    const Color muzzleColor = look.pattern == DogModel::Pattern::Mask    ? look.belly
                              : look.pattern == DogModel::Pattern::Socks ? look.marking
                                                                         : look.coat;
    b.roundedBox({0.26f, 0.23f, 0.25f}, 0.085f, look.coat, {.position = {0, 0.07f, 0.04f}});
    const float muzzleLength = 0.14f * look.snout;
    const float muzzleZ = 0.16f + 0.5f * (muzzleLength - 0.14f);
    b.roundedBox({0.15f, 0.11f, muzzleLength}, 0.045f, muzzleColor, {.position = {0, 0.015f, muzzleZ}});
    const float tipZ = muzzleZ + muzzleLength * 0.5f;
    b.sphere(0.036f, kNose, {.position = {0, 0.055f, tipZ - 0.005f}, .scale = {1.2f, 0.9f, 1.0f}});
    b.roundedBox({0.05f, 0.012f, 0.05f}, 0.006f, kTongue,
                 {.position = {0, -0.045f, tipZ - 0.035f}, .rotation = {20, 0, 0}});
    for (float side : {-1.0f, 1.0f}) {
        b.sphere(0.028f, kEye, {.position = {side * 0.068f, 0.11f, 0.155f}});
        b.sphere(0.009f, kGlint, {.position = {side * 0.068f + 0.01f, 0.124f, 0.178f}});
        if (look.pattern == DogModel::Pattern::Socks) // brows in the marking colour
            b.sphere(0.02f, look.marking, {.position = {side * 0.06f, 0.16f, 0.152f}, .scale = {1.3f, 0.7f, 0.8f}});
        if (look.pattern == DogModel::Pattern::Mask)
            b.sphere(0.065f, look.belly, {.position = {side * 0.065f, 0.02f, 0.1f}});
    }
    if (look.pattern == DogModel::Pattern::Mask)
        b.roundedBox({0.05f, 0.13f, 0.03f}, 0.012f, look.belly,
                     {.position = {0, 0.13f, 0.165f}, .rotation = {-15, 0, 0}});
    if (look.pattern == DogModel::Pattern::Patches)
        b.sphere(0.055f, look.marking, {.position = {-0.068f, 0.11f, 0.125f}, .scale = {1, 1, 0.6f}});
    if (look.pattern == DogModel::Pattern::Spots) spot(b, {0.06f, 0.17f, 0.02f}, 0.035f, look.marking);
    if (look.pattern == DogModel::Pattern::Solid) spot(b, {0, 0.17f, 0.0f}, 0.09f, look.coat); // a topknot
    return b;
}

Color earColour(const DogModel::Look& look) {
    return look.pattern == DogModel::Pattern::Spots ? look.marking : look.coat;
}

MeshBuilder earMesh(DogModel::Ears ears, float side) {
    const Color color = kMainKey;
    MeshBuilder b = dogBuilder();
    switch (ears) {
    case DogModel::Ears::Pointy:
        b.cone(0.058f, 0.16f, color, {.position = {0, 0.065f, 0}, .rotation = {0, 0, -side * 14}});
        b.cone(0.036f, 0.1f, kInnerEar, {.position = {side * 0.004f, 0.05f, 0.028f}, .rotation = {0, 0, -side * 14}});
        break;
    case DogModel::Ears::Floppy:
        b.roundedBox({0.05f, 0.13f, 0.085f}, 0.03f, color,
                     {.position = {side * 0.02f, -0.05f, 0}, .rotation = {0, 0, side * 18}});
        break;
    case DogModel::Ears::Round:
        b.sphere(0.065f, color, {.position = {0, 0.035f, 0}, .scale = {1, 1, 0.5f}});
        b.sphere(0.04f, kInnerEar, {.position = {0, 0.035f, 0.02f}, .scale = {1, 1, 0.35f}});
        break;
    case DogModel::Ears::Long:
        b.roundedBox({0.065f, 0.26f, 0.11f}, 0.03f, color,
                     {.position = {side * 0.015f, -0.11f, -0.01f}, .rotation = {0, 0, side * 8}});
        break;
    }
    return b;
}

Color tailTip(const DogModel::Look& look) {
    return look.pattern == DogModel::Pattern::Saddle || look.pattern == DogModel::Pattern::Chest ? look.belly
                                                                                                 : look.coat;
}

MeshBuilder tailMesh(DogModel::Tail tail) {
    MeshBuilder b = dogBuilder();
    const Color coat = kMainKey, tip = kTrimKey;
    switch (tail) {
    case DogModel::Tail::Straight: {
        const Vec3 dir{0, std::cos(0.87f), -std::sin(0.87f)};
        b.capsule(0.032f, 0.26f, coat, {.position = dir * 0.11f, .rotation = {-50, 0, 0}});
        b.sphere(0.036f, tip, {.position = dir * 0.23f});
        break;
    }
    case DogModel::Tail::Curly: {
        // Up from the rump, back over itself towards the head.
        const int beads = 14;
        for (int i = 0; i < beads; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(beads - 1);
            const float a = (250.0f - 280.0f * t) * kPi / 180.0f;
            const Vec3 p{0, 0.09f + 0.09f * std::sin(a), 0.02f + 0.09f * std::cos(a)};
            b.sphere(0.052f - 0.016f * t, coat, {.position = p});
        }
        break;
    }
    case DogModel::Tail::Bushy: {
        const Vec3 dir{0, std::cos(0.7f), -std::sin(0.7f)};
        b.capsule(0.055f, 0.28f, coat, {.position = dir * 0.12f, .rotation = {-40, 0, 0}});
        b.sphere(0.05f, tip, {.position = dir * 0.25f});
        break;
    }
    case DogModel::Tail::Stub: b.sphere(0.05f, coat, {.position = {0, 0.02f, -0.025f}}); break;
    }
    return b;
}

MeshBuilder legMesh(const DogModel::Look& look, bool front) {
    const float L = look.legLength;
    const bool socks = look.pattern == DogModel::Pattern::Socks;
    const Color paw = socks ? look.marking : look.coat;
    MeshBuilder b = dogBuilder();
    b.sphere(front ? 0.075f : 0.095f, look.coat, {.position = {0, 0.0f, front ? 0.0f : -0.01f}});
    b.capsule(0.058f, L + 0.08f, look.coat, {.position = {0, -(L + 0.02f) * 0.5f, 0}});
    if (socks)
        b.capsule(0.061f, L * 0.45f + 0.06f, paw,
                  {.position = {0, -(L + 0.05f) + (L * 0.45f + 0.06f) * 0.5f - 0.01f, 0}});
    b.roundedBox({0.1f, 0.06f, 0.13f}, 0.03f, paw, {.position = {0, -(L + 0.05f), 0.025f}});
    return b;
}

} // namespace

const DogModel::Look& DogModel::look(int index) { return kLooks[index >= 0 && index < kLookCount ? index : 0]; }

float DogModel::HeadTop(const Look& look) { return (bodyHeight(look) + 0.16f + 0.2f) * look.size; }

eng::Object& DogModel::Build(eng::World& world, eng::Object& dog, const Look& look) {
    eng::Object& model = world.createObject("Model", &dog);
    model.transform().localScale = Vec3(look.size);
    const float y = bodyHeight(look);

    part(world, model, "Body", {0, 0, 0}, bodyMesh(look));
    const auto neck = shared({SharedPart::Neck, 0, 0}, [] { return neckMesh(); });
    part(world, model, "Neck", {0, y + 0.02f, 0.22f}, neck, swatches(look.coat, look.collar));
    eng::Object& head = part(world, model, "Head", {0, y + 0.16f, 0.33f}, headMesh(look));
    const bool hanging = look.ears == Ears::Floppy || look.ears == Ears::Long;
    const Vec3 earJoint = hanging ? Vec3{0.12f, 0.15f, 0.0f} : Vec3{0.085f, 0.17f, 0.0f};
    const int ears = static_cast<int>(look.ears), tail = static_cast<int>(look.tail);
    const auto earL = shared({SharedPart::Ear, ears, -1}, [&] { return earMesh(look.ears, -1); });
    const auto earR = shared({SharedPart::Ear, ears, 1}, [&] { return earMesh(look.ears, 1); });
    const Swatches earColours = swatches(earColour(look), kTrimKey);
    part(world, head, "EarL", {-earJoint.x, earJoint.y, earJoint.z}, earL, earColours);
    part(world, head, "EarR", earJoint, earR, earColours);
    const auto tailShape = shared({SharedPart::Tail, tail, 0}, [&] { return tailMesh(look.tail); });
    part(world, model, "Tail", {0, y + 0.06f, -0.34f}, tailShape, swatches(look.coat, tailTip(look)));
    const float hip = y - 0.04f;
    // A pair of legs is one mesh, so the renderer draws both in one instanced draw.
    const auto front = legMesh(look, true).buildShared(), back = legMesh(look, false).buildShared();
    part(world, model, "LegFL", {-0.09f, hip, 0.2f}, front);
    part(world, model, "LegFR", {0.09f, hip, 0.2f}, front);
    part(world, model, "LegBL", {-0.09f, hip, -0.2f}, back);
    part(world, model, "LegBR", {0.09f, hip, -0.2f}, back);

    // A dog moves all the time: a soft patch under it instead of a place in the room's shadow
    // map, which then stays as it is.
    auto* shadow = dog.getComponent<eng::ContactShadow>();
    if (!shadow) shadow = &dog.addComponent<eng::ContactShadow>();
    shadow->size = eng::Vec2(0.46f, 0.95f) * look.size;

    // Every dog plays the shared graph and poses from it.
    eng::Animator* animator = dog.getComponent<eng::Animator>();
    if (!animator) animator = &dog.addComponent<eng::Animator>();
    animator->setController(DogAnimation::Controller());
    DogPose* pose = dog.getComponent<DogPose>();
    if (!pose) pose = &dog.addComponent<DogPose>();
    pose->hanging_ears = hanging;
    return model;
}

} // namespace game
