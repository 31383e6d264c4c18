#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Layers.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/System.hpp"

class b2World;
class b2Body;

namespace eng {

class World;
class Body2D;
class Collider2D;

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vec2 point{0};
    Vec2 normal{0};
    float distance = 0;
};

// The 2D rigid bodies of a flat board (Box2D), stepped in the fixed step, plus point and ray
// queries over its colliders. Units are Box2D's metres: keep moving shapes between 0.1 and 10.
class Physics2D final : public System {
public:
    // The World's 2D physics, added on first use.
    static Physics2D& of(World& world);

    explicit Physics2D(World& world);
    ~Physics2D() override;
    Physics2D(const Physics2D&) = delete;
    Physics2D& operator=(const Physics2D&) = delete;

    Vec2 gravity() const;
    void setGravity(Vec2 gravity);

    // Frame step 6: advances the bodies, moves their objects, then reports the contacts that
    // began and ended in this step to the bodies of both colliders.
    void fixedStep(World& world, float dt) override;

    // Colliders whose shape holds the point (sensors included), in the order they were enabled.
    std::vector<Collider2D*> pointQuery(Vec2 point, LayerMask mask = kAllLayers);
    // Nearest collider along the ray within maxDistance; sensors only when asked. Rays ignore
    // the "Ignore Raycast" layer.
    std::optional<RaycastHit2D> raycast(Vec2 origin, Vec2 direction, float maxDistance = 1e4f,
                                        LayerMask mask = kAllLayers, bool hitSensors = false);

    // ---- used by Body2D and Collider2D
    void add(Body2D& body);
    void remove(Body2D& body);
    void add(Collider2D& collider);
    void remove(Collider2D& collider);
    b2World& box2d() { return *world2d_; }

private:
    class ContactQueue;
    struct Report {
        bool began;
        Ref<Collider2D> a, b;
        Vec2 point, normal;
    };
    // Makes the Box2D bodies and fixtures of what was enabled since the last step.
    void attachPending();
    void destroyFixture(Collider2D& collider);
    void reportContacts();

    World* world_;
    std::unique_ptr<b2World> world2d_;
    std::unique_ptr<ContactQueue> contacts_;
    b2Body* board_ = nullptr; // holds the colliders of objects without a body
    std::vector<Body2D*> bodies_;
    std::vector<Collider2D*> colliders_;
    std::vector<Report> reports_;
    std::uint64_t nextOrder_ = 1;
};

} // namespace eng
