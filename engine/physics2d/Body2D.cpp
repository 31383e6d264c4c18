/*
 * Gives one view of a 2D body whether or not Box2D holds it yet. While body_ is null, the readers
 * answer from the transform and startVelocity; afterwards they ask the simulation. Enabling only
 * lists the body with Physics2D, which creates body_ later.
 */
#include "engine/physics2d/Body2D.hpp"

#include <box2d/box2d.h>

#include "engine/core/Object.hpp"
#include "engine/physics2d/Physics2D.hpp"

namespace eng {

void Body2D::onEnable() { Physics2D::of(world()).add(*this); }
void Body2D::onDisable() { Physics2D::of(world()).remove(*this); }

Vec2 Body2D::position() const {
    if (!body_) return Vec2(transform().position());
    const b2Vec2 p = body_->GetPosition();
    return {p.x, p.y};
}

float Body2D::angleDegrees() const { return body_ ? glm::degrees(body_->GetAngle()) : transform().eulerAngles().z; }

Vec2 Body2D::velocity() const {
    if (!body_) return startVelocity;
    const b2Vec2 v = body_->GetLinearVelocity();
    return {v.x, v.y};
}

void Body2D::setVelocity(Vec2 v) {
    if (body_)
        body_->SetLinearVelocity({v.x, v.y});
    else
        startVelocity = v;
}

void Body2D::teleport(Vec2 p) {
    const Vec3 now = transform().position();
    transform().setPosition({p.x, p.y, now.z});
    if (body_) body_->SetTransform({p.x, p.y}, body_->GetAngle());
}

void Body2D::applyImpulse(Vec2 impulse) {
    // Without a Box2D body the impulse is dropped; true wakes a sleeping one.
    if (body_) body_->ApplyLinearImpulseToCenter({impulse.x, impulse.y}, true);
}

} // namespace eng
