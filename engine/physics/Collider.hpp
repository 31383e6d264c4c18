#pragma once
#include <optional>

#include "engine/core/Component.hpp"
#include "engine/render/Ray.hpp"

namespace eng {

// World-space axis-aligned box.
struct Aabb {
    Vec3 min{0}, max{0};
    bool overlaps(const Aabb& o) const {
        return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y && min.z <= o.max.z &&
               max.z >= o.min.z;
    }
};

struct RaycastHit {
    Collider* collider = nullptr;
    Vec3 point{0};
    Vec3 normal{0};
    float distance = 0;
};

// A shape on an object for ray casts and trigger contacts. Solid colliders stop rays; triggers
// also report objects entering and leaving them.
class Collider : public Component {
public:
    bool isTrigger = false;
    Vec3 center{0}; // in the object's local space

    // An enabled collider on an active object is known to the World's Physics.
    void onEnable() final;
    void onDisable() final;

    // Nearest hit of the ray within maxDistance, in world space.
    virtual std::optional<RaycastHit> raycast(const Ray& ray, float maxDistance) = 0;
    virtual Aabb worldBounds() const = 0;
};

class BoxCollider : public Clonable<BoxCollider, Collider> {
public:
    Vec3 size{1};
    std::optional<RaycastHit> raycast(const Ray& ray, float maxDistance) override;
    Aabb worldBounds() const override;
};

class SphereCollider : public Clonable<SphereCollider, Collider> {
public:
    float radius = 0.5f;
    std::optional<RaycastHit> raycast(const Ray& ray, float maxDistance) override;
    Aabb worldBounds() const override;
};

// Stands along the object's local Y axis; height includes both caps.
class CapsuleCollider : public Clonable<CapsuleCollider, Collider> {
public:
    float radius = 0.5f;
    float height = 2.0f;
    std::optional<RaycastHit> raycast(const Ray& ray, float maxDistance) override;
    Aabb worldBounds() const override;
};

} // namespace eng
