#pragma once
#include <optional>
#include <vector>

#include "engine/core/Layers.hpp"
#include "engine/core/System.hpp"
#include "engine/physics/Collider.hpp"

namespace eng {

class World;

// Collision queries and trigger contacts, brute force over the scene's colliders (our scenes
// hold a few hundred). Trigger contacts use the colliders' world bounding boxes.
class Physics final : public System {
public:
    // The World's physics, added on first use.
    static Physics& of(World& world);

    // Nearest hit along the ray; rays ignore the "Ignore Raycast" layer, inactive objects and
    // disabled colliders.
    std::optional<RaycastHit> raycast(const Ray& ray, float maxDistance = 1e6f, LayerMask mask = kAllLayers,
                                      bool hitTriggers = true) const;

    // Frame step 6: sends onTriggerEnter / onTriggerExit to every component of both objects.
    void fixedStep(World& world, float dt) override;

    // Enabled colliders on active objects, in the order they were enabled.
    const std::vector<Collider*>& colliders() const { return colliders_; }
    void add(Collider& collider) { colliders_.push_back(&collider); }
    void remove(Collider& collider) { std::erase(colliders_, &collider); }

    explicit Physics(World& world) : world_(&world) {}

private:
    struct Contact {
        Ref<Collider> trigger, other;
    };
    World* world_;
    std::vector<Collider*> colliders_;
    std::vector<Contact> contacts_;
    std::vector<Aabb> bounds_; // this step's, one per collider, kept to reuse its storage
};

} // namespace eng
