#include "engine/core/Transform.hpp"

#include <cmath>

#include "engine/core/Object.hpp"

namespace eng {

Transform* Transform::parent() const {
    Object* p = owner_->parent();
    return p ? &p->transform() : nullptr;
}

Mat4 Transform::localMatrix() const {
    Mat4 m = glm::translate(Mat4(1.0f), localPosition) * glm::mat4_cast(localRotation);
    return glm::scale(m, localScale);
}

Mat4 Transform::worldMatrix() const {
    const Transform* p = parent();
    return p ? p->worldMatrix() * localMatrix() : localMatrix();
}

Vec3 Transform::position() const {
    const Transform* p = parent();
    return p ? p->transformPoint(localPosition) : localPosition;
}

void Transform::setPosition(const Vec3& world) {
    const Transform* p = parent();
    localPosition = p ? p->inverseTransformPoint(world) : world;
}

Quat Transform::rotation() const {
    const Transform* p = parent();
    return p ? p->rotation() * localRotation : localRotation;
}

void Transform::setRotation(const Quat& world) {
    const Transform* p = parent();
    localRotation = p ? glm::inverse(p->rotation()) * world : world;
}

Vec3 Transform::lossyScale() const {
    const Transform* p = parent();
    return p ? p->lossyScale() * localScale : localScale;
}

Vec3 Transform::inverseTransformPoint(const Vec3& world) const {
    return Vec3(glm::inverse(worldMatrix()) * Vec4(world, 1.0f));
}

void Transform::lookAt(const Vec3& worldTarget, const Vec3& worldUp) {
    Vec3 dir = worldTarget - position();
    if (glm::dot(dir, dir) < 1e-12f) return;
    dir = glm::normalize(dir);
    Vec3 up = worldUp;
    if (std::abs(glm::dot(dir, glm::normalize(up))) > 0.9999f) up = kForward;
    // quatLookAtLH looks down +Z, the engine's forward.
    setRotation(glm::quatLookAtLH(dir, up));
}

} // namespace eng
