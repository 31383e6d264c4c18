#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Math.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/ParticleEmitter.hpp"
#include "game/content/HouseModels.hpp"
#include "game/content/Style.hpp"

namespace eng {
class BoxCollider;
class Camera;
class Light;
class Object;
class World;
} // namespace eng

// The scene builders' kit: one helper for each kind of thing a scene stands up, with settings
// filled by designated initialisers and colours from the game's palette.
namespace game::staging {

// A plain lit surface of one colour.
inline eng::Material lit(eng::Color color) {
    eng::Material m;
    m.color = color;
    return m;
}

struct Placement {
    eng::Vec3 at{0};
    float yaw = 0; // degrees about the vertical
    eng::Object* parent = nullptr;
};

// A template made on a scene's first build and found again on every later one: templates live as
// long as the world, so making them per build would grow the world with every visit.
eng::Object& templateOnce(eng::World& world, const std::string& name, const std::function<void(eng::Object&)>& build);

// An empty object, placed.
eng::Object& object(eng::World& world, const std::string& name, const Placement& place = {});
// A model standing in the scene.
eng::Object& piece(eng::World& world, const std::string& name, HouseModels::MeshPtr mesh, const Placement& place = {});

// A solid box (local to the object) the steered dog bumps into.
eng::BoxCollider& solid(eng::Object& o, eng::Vec3 size, eng::Vec3 center);
// Furniture standing on the object's origin: the dogs' paths go round it and the steered dog
// bumps into it.
void blocks(eng::Object& o, eng::Vec3 size);

struct CameraSettings {
    eng::Vec3 position{0};
    std::optional<eng::Vec3> lookAt{}; // in world space; none keeps the parent's heading
    float fieldOfView = 40;
    float nearClip = 0.2f;
    float farClip = 40;
    float depth = 0; // lower draws first
    eng::Color background = style::palette::roomBackdrop;
    bool main = true; // tagged "MainCamera"
};
eng::Camera& camera(eng::World& world, const std::string& name, const CameraSettings& settings,
                    eng::Object* parent = nullptr);

struct SunSettings {
    float pitch = 52; // degrees down from the horizon
    float yaw = -20;
    float intensity = 0.85f;
    float ambientIntensity = 0.8f;
    float shadowStrength = 0.45f;
};
// The scene's one directional light, warm, with the ambient light of a sunny room.
eng::Light& sun(eng::World& world, const SunSettings& settings = {});

struct ParticleSettings {
    bool playOnStart = true;
    bool looping = true;
    float rate = 10; // per second while emitting
    int burst = 0;   // at once on play()
    eng::Vec2 lifetime{1.0f, 1.5f};
    eng::Vec2 speed{1.0f, 2.0f};
    float spread = 25;
    eng::Vec3 gravity{0, -3, 0};
    float startSize = 0.15f, endSize = 0.05f;
    eng::Color startColor = style::palette::white;
    eng::Color endColor = style::palette::white.withAlpha(0);
    eng::ParticleEmitter::Shape shape = eng::ParticleEmitter::Shape::Round;
};
eng::ParticleEmitter& particles(eng::Object& o, const ParticleSettings& settings);

} // namespace game::staging
