#pragma once
#include <cstdint>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Math.hpp"

class b2Body;

namespace eng {

class Collider2D;

// One side of a 2D contact, as the body that receives it sees it. `other` is null when the
// other collider was destroyed before the report went out (an end report only).
struct Contact2D {
    Collider2D* self = nullptr;
    Collider2D* other = nullptr;
    Vec2 point{0};  // world space; the first manifold point (begin reports only)
    Vec2 normal{0}; // from self towards other (begin reports only)
};

// A 2D rigid body in the object's XY plane, simulated by Box2D in the fixed step. The body
// starts where the object is; afterwards a dynamic or kinematic body moves the object (position
// X/Y and the rotation about Z). Its shapes are the Collider2D components of the same object.
// Switched off and on again, it starts over from where the object stands, at startVelocity.
class Body2D : public Clonable<Body2D> {
public:
    enum class Type { Static, Kinematic, Dynamic };

    Type type = Type::Dynamic;
    float gravityScale = 1;
    float linearDamping = 0;
    bool fixedRotation = false;
    // Continuous collision against other moving bodies too, so fast balls never tunnel.
    bool bullet = false;
    Vec2 startVelocity{0};

    // Raised after the fixed step that made or ended a touch, once per collider pair.
    Event<const Contact2D&> contactBegan;
    Event<const Contact2D&> contactEnded;

    Vec2 position() const;
    float angleDegrees() const;
    Vec2 velocity() const;
    void setVelocity(Vec2 velocity);
    // Moves the body (and its object) at once, keeping its velocity.
    void teleport(Vec2 position);
    void applyImpulse(Vec2 impulse);

    void onEnable() override;
    void onDisable() override;

private:
    friend class Physics2D;
    b2Body* body_ = nullptr;
};

} // namespace eng
