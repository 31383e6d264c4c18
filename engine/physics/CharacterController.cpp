/*
 * Moves a capsule among the World's solid colliders by small steps, pushing it out of whatever it
 * overlaps after each one. simpleMove turns a speed into an offset for move, which splits it and
 * calls resolve once per step; resolve asks penetration for the push against each collider and
 * reports the touches. The grounded state left by one move decides how the next simpleMove falls.
 * The transform is written once, after the last step, so hit hooks run before the object has been
 * moved.
 */
#include "engine/physics/CharacterController.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/World.hpp"
#include "engine/physics/Physics.hpp"

namespace eng {

namespace {

// How far the sphere (c, r) sinks into the collider, as the push that would free it.
std::optional<std::pair<Vec3, Vec3>> penetration(Collider& collider, const Vec3& c, float r) {
    Vec3 closest;
    if (auto* box = dynamic_cast<BoxCollider*>(&collider)) {
        const Mat4 toWorld = box->transform().worldMatrix();
        const Mat4 toLocal = glm::inverse(toWorld);
        const Vec3 local = Vec3(toLocal * Vec4(c, 1)) - box->center;
        const Vec3 half = box->size * 0.5f;
        const Vec3 clamped = glm::clamp(local, -half, half);
        // Clamping leaves the point exactly as it was only when it lies in or on the box, so plain
        // equality is enough here.
        if (clamped == local) {
            // The centre is inside: push out through the nearest face.
            const Vec3 room = half - glm::abs(local);
            // The axis with the least room wins: room (0.5, 0.1, 0.4) picks 1, the Y faces.
            int axis = room.x < room.y ? (room.x < room.z ? 0 : 2) : (room.y < room.z ? 1 : 2);
            Vec3 face = local;
            face[axis] = local[axis] < 0 ? -half[axis] : half[axis];
            const Vec3 facePoint = Vec3(toWorld * Vec4(face + box->center, 1));
            Vec3 n(0);
            n[axis] = local[axis] < 0 ? -1.0f : 1.0f;
            // A normal goes through the inverse transpose, which keeps it perpendicular to the
            // face when the box is scaled unevenly.
            const Vec3 normal = glm::normalize(Vec3(glm::transpose(toLocal) * Vec4(n, 0)));
            // The push puts the centre r beyond the face, so the sphere ends up just touching it.
            return std::pair{facePoint + normal * r - c, facePoint};
        }
        closest = Vec3(toWorld * Vec4(clamped + box->center, 1));
    } else {
        // Round shapes: the sphere meets a point (sphere) or a segment (capsule) inflated by R.
        Vec3 axisPoint;
        float R = 0;
        if (auto* sphere = dynamic_cast<SphereCollider*>(&collider)) {
            const Aabb b = sphere->worldBounds();
            axisPoint = (b.min + b.max) * 0.5f;
            R = (b.max.x - b.min.x) * 0.5f;
        } else if (auto* capsule = dynamic_cast<CapsuleCollider*>(&collider)) {
            const Vec3 scale = capsule->transform().lossyScale();
            R = capsule->radius * std::max(std::abs(scale.x), std::abs(scale.z));
            // The height includes both caps; when they use it all up, half is 0 and the capsule
            // acts as a sphere.
            const float half = std::max(0.0f, capsule->height * 0.5f * std::abs(scale.y) - R);
            const Vec3 mid = capsule->transform().transformPoint(capsule->center);
            const Vec3 up = capsule->transform().up();
            const Vec3 a = mid - up * half, ae = up * (2 * half);
            // With half at 0 the segment has no length, and the division would be 0 by 0.
            const float t = half > 0 ? std::clamp(glm::dot(c - a, ae) / glm::dot(ae, ae), 0.0f, 1.0f) : 0.0f;
            axisPoint = a + ae * t;
        } else {
            return std::nullopt;
        }
        const Vec3 d = c - axisPoint;
        const float len = glm::length(d);
        const float overlap = R + r - len;
        if (overlap <= 0) return std::nullopt;
        // A centre on the axis itself gives no direction to leave by, so up is used.
        const Vec3 normal = len > 1e-6f ? d / len : kUp;
        return std::pair{normal * overlap, axisPoint + normal * R};
    }
    const Vec3 d = c - closest;
    const float dist = glm::length(d);
    if (dist >= r) return std::nullopt;
    const Vec3 normal = dist > 1e-6f ? d / dist : kUp;
    return std::pair{normal * (r - dist), closest};
}

} // namespace

// Tests three spheres (bottom, middle, top) against each collider and applies each push at once,
// so the next sphere starts from the corrected position. Leaving one collider may mean entering
// another, hence up to three passes, ending early when nothing moved.
bool CharacterController::resolve(Vec3& position, const Vec3& moveDirection, float moveLength) {
    bool grounded = false;
    const float half = std::max(0.0f, height * 0.5f - radius);
    for (int pass = 0; pass < 3; ++pass) {
        bool moved = false;
        // By index: a hit hook may enable or disable colliders.
        const std::vector<Collider*>& colliders = Physics::of(world()).colliders();
        for (std::size_t k = 0; k < colliders.size(); ++k) {
            Collider* other = colliders[k];
            if (other->isTrigger || &other->object() == &object()) continue;
            for (const float along : {-half, 0.0f, half}) {
                const Vec3 c = position + center + kUp * along;
                if (auto pen = penetration(*other, c, radius)) {
                    position += pen->first;
                    moved = true;
                    const Vec3 normal = glm::normalize(pen->first);
                    // The default limit of 0.7 accepts slopes up to about 45 degrees.
                    if (normal.y >= groundNormalMinY) grounded = true;
                    // Later passes only settle the position; reporting them too would repeat the
                    // same touches.
                    if (pass == 0) {
                        const ControllerHit hit{this, other, pen->second, normal, moveDirection, moveLength};
                        for (std::size_t i = 0; i < object().components().size(); ++i) {
                            Component* comp = object().components()[i].get();
                            if (comp->isActiveAndEnabled())
                                world().guarded(*comp, "onControllerHit", [&] { comp->onControllerHit(hit); });
                        }
                    }
                }
            }
        }
        if (!moved) break;
    }
    return grounded;
}

void CharacterController::move(const Vec3& motion) {
    const Vec3 start = transform().position();
    Vec3 position = start;
    const float length = glm::length(motion);
    const Vec3 direction = length > 1e-9f ? motion / length : Vec3(0);
    // Small steps so a quick move cannot tunnel through thin furniture.
    const int steps = std::max(1, static_cast<int>(std::ceil(length / (radius * 0.5f))));
    bool grounded = false;
    for (int i = 0; i < steps; ++i) {
        // With radius 0.3 a motion of 1 becomes 7 steps of about 0.14. A zero motion still runs
        // one step, so overlaps and ground are tested.
        position += motion / static_cast<float>(steps);
        // resolve stands on the left so that it runs even when an earlier step already found
        // ground.
        grounded = resolve(position, direction, length) || grounded;
    }
    grounded_ = grounded;
    transform().setPosition(position);
    const float dt = world().time().delta();
    // Taken from the distance really covered, so a blocked move reads as slower than asked.
    velocity_ = dt > 0 ? (position - start) / dt : Vec3(0);
}

void CharacterController::simpleMove(const Vec3& speed) {
    const float dt = world().time().delta();
    // Positive means downwards, and grounded_ is still the result of the previous move.
    fallSpeed_ = grounded_ ? 0.0f : fallSpeed_ + gravity * dt;
    // A little downward push keeps a grounded capsule touching the floor.
    const float down = grounded_ ? 0.05f : fallSpeed_ * dt;
    // The vertical part of speed is ignored; down is already a distance, not a speed.
    move(Vec3(speed.x * dt, -down, speed.z * dt));
}

} // namespace eng
