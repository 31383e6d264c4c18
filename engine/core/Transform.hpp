#pragma once
#include "engine/core/Math.hpp"

namespace eng {

class Object;

// Position, rotation and scale of an object relative to its parent. World-space accessors
// walk the parent chain; our hierarchies are shallow, so nothing is cached.
class Transform {
public:
    explicit Transform(Object& owner) : owner_(&owner) {}

    Vec3 localPosition{0.0f};
    Quat localRotation{1, 0, 0, 0};
    Vec3 localScale{1.0f};

    Object& object() const { return *owner_; }
    Transform* parent() const;

    Mat4 localMatrix() const;
    Mat4 worldMatrix() const;

    Vec3 position() const;
    void setPosition(const Vec3& world);
    Quat rotation() const;
    void setRotation(const Quat& world);
    Vec3 eulerAngles() const { return eulerFromQuat(rotation()); }
    void setEulerAngles(const Vec3& degrees) { setRotation(quatFromEuler(degrees)); }
    Vec3 localEulerAngles() const { return eulerFromQuat(localRotation); }
    void setLocalEulerAngles(const Vec3& degrees) { localRotation = quatFromEuler(degrees); }
    Vec3 lossyScale() const;

    Vec3 forward() const { return rotation() * kForward; }
    Vec3 right() const { return rotation() * kRight; }
    Vec3 up() const { return rotation() * kUp; }

    void translate(const Vec3& worldOffset) { setPosition(position() + worldOffset); }
    void rotate(const Vec3& localEulerDegrees) { localRotation = localRotation * quatFromEuler(localEulerDegrees); }
    void lookAt(const Vec3& worldTarget, const Vec3& worldUp = kUp);

    Vec3 transformPoint(const Vec3& local) const { return Vec3(worldMatrix() * Vec4(local, 1.0f)); }
    Vec3 inverseTransformPoint(const Vec3& world) const;
    Vec3 transformDirection(const Vec3& local) const { return rotation() * local; }

private:
    Object* owner_;
};

} // namespace eng
