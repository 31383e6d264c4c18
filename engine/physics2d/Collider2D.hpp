#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

class b2Fixture;
class b2Shape;

namespace eng {

// A 2D shape, in the object's XY plane, local to the object's position. It belongs to the
// Body2D of its object; on an object without one it is a fixed part of the board, placed where
// the object stands when it is enabled.
class Collider2D : public Component {
public:
    float density = 1;
    float friction = 0.2f;
    float restitution = 0; // 1: a ball keeps all its speed
    // A sensor reports contacts but never pushes.
    bool isSensor = false;

    void onEnable() override;
    void onDisable() override;

    // Box2D's shape, offset by `origin` (for shapes fixed to the board).
    virtual void buildShape(Vec2 origin, const std::function<void(const b2Shape&)>& use) const = 0;

private:
    friend class Physics2D;
    b2Fixture* fixture_ = nullptr;
    std::uint64_t order_ = 0; // registration order, for stable query results
};

class CircleCollider2D : public Clonable<CircleCollider2D, Collider2D> {
public:
    float radius = 0.5f;
    Vec2 center{0};
    void buildShape(Vec2 origin, const std::function<void(const b2Shape&)>& use) const override;
};

class BoxCollider2D : public Clonable<BoxCollider2D, Collider2D> {
public:
    Vec2 size{1};
    Vec2 center{0};
    float angleDegrees = 0;
    void buildShape(Vec2 origin, const std::function<void(const b2Shape&)>& use) const override;
};

// A line through the points: one edge for two points, a chain for more; `loop` closes it.
// A single edge stops bodies from both sides. A chain is one-sided, so balls slide along it
// without catching on its joints: it stops bodies on the right of its direction (a loop wound
// clockwise keeps them in, anticlockwise keeps them out). Lines never answer point queries.
class EdgeCollider2D : public Clonable<EdgeCollider2D, Collider2D> {
public:
    std::vector<Vec2> points;
    bool loop = false;
    void buildShape(Vec2 origin, const std::function<void(const b2Shape&)>& use) const override;
};

} // namespace eng
