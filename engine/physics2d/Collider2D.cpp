/*
 * Describes each collider as a Box2D shape and hands it to the caller's function. The shape is a
 * local variable, so it is valid only during that call, and a line with too few points makes no
 * call at all. Enabling and disabling only tell Physics2D, which decides when to build.
 */
#include "engine/physics2d/Collider2D.hpp"

#include <box2d/box2d.h>

#include "engine/physics2d/Physics2D.hpp"

namespace eng {

namespace {
b2Vec2 toB2(Vec2 v) { return {v.x, v.y}; }
} // namespace

void Collider2D::onEnable() { Physics2D::of(world()).add(*this); }
void Collider2D::onDisable() { Physics2D::of(world()).remove(*this); }

void CircleCollider2D::buildShape(Vec2 origin, const std::function<void(const b2Shape&)>& use) const {
    b2CircleShape shape;
    shape.m_p = toB2(origin + center);
    shape.m_radius = radius;
    use(shape);
}

void BoxCollider2D::buildShape(Vec2 origin, const std::function<void(const b2Shape&)>& use) const {
    b2PolygonShape shape;
    // SetAsBox takes half sizes and radians, so a size of 2 by 1 passes 1 and 0.5.
    shape.SetAsBox(size.x * 0.5f, size.y * 0.5f, toB2(origin + center), glm::radians(angleDegrees));
    use(shape);
}

void EdgeCollider2D::buildShape(Vec2 origin, const std::function<void(const b2Shape&)>& use) const {
    if (points.size() < 2) return;
    if (points.size() == 2 && !loop) {
        b2EdgeShape shape;
        shape.SetTwoSided(toB2(origin + points[0]), toB2(origin + points[1]));
        use(shape);
        return;
    }
    std::vector<b2Vec2> vertices;
    vertices.reserve(points.size());
    for (Vec2 p : points) vertices.push_back(toB2(origin + p));
    b2ChainShape shape;
    if (loop) {
        // Two points cannot enclose anything, and CreateLoop requires at least three.
        if (vertices.size() < 3) return;
        shape.CreateLoop(vertices.data(), static_cast<int32>(vertices.size()));
    } else {
        // Ghost vertices at the ends continue the line, so a ball meets no phantom corner.
        shape.CreateChain(vertices.data(), static_cast<int32>(vertices.size()), vertices.front(), vertices.back());
    }
    use(shape);
}

} // namespace eng
