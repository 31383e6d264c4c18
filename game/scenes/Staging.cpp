/*
 * Small helpers with which scene builders create placed objects, meshes, colliders, cameras,
 * lights and particles from plain settings structs. Most create or extend one object and hand back
 * what they made, so a caller can adjust it further. templateOnce alone keeps state: a table of
 * templates by name, stored as a service of the world.
 */
#include "game/scenes/Staging.hpp"

#include <memory>
#include <unordered_map>

#include "engine/core/World.hpp"
#include "engine/nav/NavSystem.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Light.hpp"
#include "engine/render/MeshRenderer.hpp"

namespace game::staging {

namespace {
// Held by the world and not in a static, so each world has its own table.
struct MadeTemplates {
    std::unordered_map<std::string, eng::Ref<eng::Object>> byName;
};
} // namespace

// The name alone decides: a second call with the same name returns the first template and does not
// run its own build function.
eng::Object& templateOnce(eng::World& world, const std::string& name, const std::function<void(eng::Object&)>& build) {
    auto* made = world.service<MadeTemplates>();
    if (!made) made = &world.provide(std::make_shared<MadeTemplates>());
    // Indexing adds an empty entry for a new name; its get() is null, so the code goes on to
    // create the template.
    if (eng::Object* existing = made->byName[name].get()) return *existing;
    eng::Object& o = world.createTemplate(name);
    // Entered before build runs, so a build that asks for its own name gets this object instead of
    // recursing without end.
    made->byName[name] = o;
    build(o);
    return o;
}

eng::Object& object(eng::World& world, const std::string& name, const Placement& place) {
    eng::Object& o = world.createObject(name, place.parent);
    // Position and yaw are local, so with a parent set they are relative to it.
    o.transform().localPosition = place.at;
    o.transform().setLocalEulerAngles({0, place.yaw, 0});
    return o;
}

eng::Object& piece(eng::World& world, const std::string& name, HouseModels::MeshPtr mesh, const Placement& place) {
    eng::Object& o = object(world, name, place);
    o.addComponent<eng::MeshRenderer>(std::move(mesh));
    return o;
}

eng::BoxCollider& solid(eng::Object& o, eng::Vec3 size, eng::Vec3 center) {
    auto& box = o.addComponent<eng::BoxCollider>();
    box.size = size;
    box.center = center;
    return box;
}

void blocks(eng::Object& o, eng::Vec3 size) {
    auto& obstacle = o.addComponent<eng::NavObstacle>();
    obstacle.size = size;
    // Lifted by half the height so the box stands on the origin: a height of 0.8 gives a centre of
    // 0.4 and a span from 0 to 0.8. The collider reuses this centre, which keeps path finding and
    // collision in agreement.
    obstacle.center = {0, size.y * 0.5f, 0};
    solid(o, size, obstacle.center);
}

eng::Camera& camera(eng::World& world, const std::string& name, const CameraSettings& settings, eng::Object* parent) {
    eng::Object& o = world.createObject(name, parent);
    if (settings.main) o.setTag("MainCamera");
    o.transform().localPosition = settings.position;
    // Has to follow the position, as the direction is worked out from where the camera stands.
    if (settings.lookAt) o.transform().lookAt(*settings.lookAt);
    auto& camera = o.addComponent<eng::Camera>();
    camera.fieldOfView = settings.fieldOfView;
    camera.nearClip = settings.nearClip;
    camera.farClip = settings.farClip;
    camera.depth = settings.depth;
    camera.clear = eng::Camera::Clear::SolidColor;
    camera.backgroundColor = settings.background;
    return camera;
}

eng::Light& sun(eng::World& world, const SunSettings& settings) {
    eng::Object& o = world.createObject("Sun");
    o.transform().setLocalEulerAngles({settings.pitch, settings.yaw, 0});
    auto& light = o.addComponent<eng::Light>();
    light.color = style::palette::sunlight;
    light.intensity = settings.intensity;
    light.ambientColor = style::palette::skylight;
    light.ambientIntensity = settings.ambientIntensity;
    light.shadowStrength = settings.shadowStrength;
    return light;
}

eng::ParticleEmitter& particles(eng::Object& o, const ParticleSettings& settings) {
    auto& p = o.addComponent<eng::ParticleEmitter>();
    p.playOnStart = settings.playOnStart;
    p.looping = settings.looping;
    p.rate = settings.rate;
    p.burst = settings.burst;
    // The x of a range is its lower end and the y its upper.
    p.lifetimeMin = settings.lifetime.x;
    p.lifetimeMax = settings.lifetime.y;
    p.speedMin = settings.speed.x;
    p.speedMax = settings.speed.y;
    p.spread = settings.spread;
    p.gravity = settings.gravity;
    p.startSize = settings.startSize;
    p.endSize = settings.endSize;
    p.startColor = settings.startColor;
    p.endColor = settings.endColor;
    p.shape = settings.shape;
    return p;
}

} // namespace game::staging
