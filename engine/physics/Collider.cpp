/*
 * Answers ray casts and world bounding boxes for box, sphere and capsule shapes. Enabling a
 * collider lists it with the World's Physics and disabling takes it off, so queries there meet
 * only listed shapes. Each call works from the current transform and caches nothing, so a moved
 * object needs no notice. A box is cast against in its own local space, while spheres and capsules
 * are first turned into world-space centres, segments and radii.
 */
#include "engine/physics/Collider.hpp"

#include "engine/physics/Physics.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace eng {

namespace {

float maxComponent(const Vec3& v) { return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)}); }

// Ray against a sphere; the nearest non-negative distance.
std::optional<float> raySphere(const Ray& ray, const Vec3& c, float r) {
    // The quadratic has no leading coefficient, which holds only for a ray direction of length 1.
    // From 3 units away, aimed at the centre of a sphere of radius 1: b is -3, cc is 8, disc is 1
    // and the distance is 2.
    const Vec3 oc = ray.origin - c;
    const float b = glm::dot(oc, ray.direction);
    const float cc = glm::dot(oc, oc) - r * r;
    // Outside the sphere and heading away from it, so both crossings lie behind the origin.
    if (cc > 0 && b > 0) return std::nullopt;
    const float disc = b * b - cc;
    if (disc < 0) return std::nullopt;
    // An origin inside has its first crossing behind it, which is raised to 0.
    return std::max(0.0f, -b - std::sqrt(disc));
}

// Needs at least one point, since the first one seeds the box; pad then widens it on both sides of
// each axis.
Aabb boundsOfPoints(const Vec3* points, int count, float pad) {
    Aabb box{points[0], points[0]};
    for (int i = 1; i < count; ++i) {
        box.min = glm::min(box.min, points[i]);
        box.max = glm::max(box.max, points[i]);
    }
    box.min -= Vec3(pad);
    box.max += Vec3(pad);
    return box;
}

} // namespace

void Collider::onEnable() { Physics::of(world()).add(*this); }
void Collider::onDisable() { Physics::of(world()).remove(*this); }

std::optional<RaycastHit> BoxCollider::raycast(const Ray& ray, float maxDistance) {
    // Slabs in the box's own space, where it is axis-aligned.
    const Mat4 toWorld = transform().worldMatrix();
    const Mat4 toLocal = glm::inverse(toWorld);
    const Vec3 o = Vec3(toLocal * Vec4(ray.origin, 1)) - center;
    const Vec3 d = Vec3(toLocal * Vec4(ray.direction, 0));
    const Vec3 half = size * 0.5f;
    float tNear = 0, tFar = std::numeric_limits<float>::max();
    int axis = -1;
    float sign = 0;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to this pair of faces stays between them or outside them for its whole
        // length, and dividing by d would blow up.
        if (std::abs(d[i]) < 1e-9f) {
            if (o[i] < -half[i] || o[i] > half[i]) return std::nullopt;
            continue;
        }
        float t1 = (-half[i] - o[i]) / d[i], t2 = (half[i] - o[i]) / d[i];
        // The sign of the outward normal on the entry face: the low face is entered first unless
        // the swap shows the ray runs the other way.
        float s = -1;
        if (t1 > t2) {
            std::swap(t1, t2);
            s = 1;
        }
        // From o.x = -3 with d.x = 1 and half 1, t1 is 2 and t2 is 4, so the ray enters at 2
        // through the low X face. An origin inside never raises tNear above 0 and leaves axis at
        // -1.
        if (t1 > tNear) {
            tNear = t1;
            axis = i;
            sign = s;
        }
        tFar = std::min(tFar, t2);
        // The ray leaves one slab before it enters another, or the box lies behind it, where t2 is
        // negative and tNear is at least 0.
        if (tNear > tFar) return std::nullopt;
    }
    // tNear is in local units along d; the world distance is the same t since d is the mapped
    // world direction.
    if (tNear > maxDistance) return std::nullopt;
    RaycastHit hit;
    hit.collider = this;
    hit.distance = tNear;
    hit.point = ray.at(tNear);
    Vec3 localNormal(0);
    if (axis >= 0) localNormal[axis] = sign;
    // The inverse transpose keeps the normal perpendicular to the face under uneven scale; a start
    // inside has no entry face, so the normal points back along the ray.
    hit.normal = axis >= 0 ? glm::normalize(Vec3(glm::transpose(toLocal) * Vec4(localNormal, 0))) : -ray.direction;
    return hit;
}

Aabb BoxCollider::worldBounds() const {
    const Mat4 m = transform().worldMatrix();
    Vec3 corners[8];
    for (int i = 0; i < 8; ++i) {
        // Each bit of i picks a side on one axis: 5 is +X, -Y, +Z.
        const Vec3 c((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f);
        corners[i] = Vec3(m * Vec4(center + c * size, 1));
    }
    return boundsOfPoints(corners, 8, 0);
}

std::optional<RaycastHit> SphereCollider::raycast(const Ray& ray, float maxDistance) {
    const Vec3 c = transform().transformPoint(center);
    // The sphere stays round under uneven scale by taking the largest: radius 0.5 at scale (1, 2,
    // 1) becomes 1.
    const float r = radius * maxComponent(transform().lossyScale());
    const auto t = raySphere(ray, c, r);
    if (!t || *t > maxDistance) return std::nullopt;
    RaycastHit hit{this, ray.at(*t), Vec3(0), *t};
    const Vec3 n = hit.point - c;
    // A hit point at the very centre gives no direction to normalize.
    hit.normal = glm::dot(n, n) > 1e-12f ? glm::normalize(n) : -ray.direction;
    return hit;
}

Aabb SphereCollider::worldBounds() const {
    const Vec3 c = transform().transformPoint(center);
    const float r = radius * maxComponent(transform().lossyScale());
    return {c - Vec3(r), c + Vec3(r)};
}

namespace {
// The capsule's inner segment and radius in world space.
void capsuleSegment(const Transform& t, const Vec3& center, float radius, float height, Vec3& a, Vec3& b, float& r) {
    const Vec3 scale = t.lossyScale();
    r = radius * std::max(std::abs(scale.x), std::abs(scale.z));
    // Height 2 and radius 0.5 with a Y scale of 2 leave 1.5 on either side of the centre, to which
    // the caps add 0.5 each.
    const float half = std::max(0.0f, height * 0.5f * std::abs(scale.y) - r);
    const Vec3 c = t.transformPoint(center);
    const Vec3 up = t.up();
    a = c - up * half;
    b = c + up * half;
}
} // namespace

std::optional<RaycastHit> CapsuleCollider::raycast(const Ray& ray, float maxDistance) {
    Vec3 a, b;
    float r;
    capsuleSegment(transform(), center, radius, height, a, b, r);
    // Nearest of the two end spheres and the cylinder between them.
    std::optional<float> best;
    Vec3 normal(0);
    for (const Vec3& end : {a, b})
        if (auto t = raySphere(ray, end, r); t && (!best || *t < *best)) {
            best = t;
            // The tiny offset keeps normalize from getting a zero vector when the hit lies on the
            // segment's end.
            normal = glm::normalize(ray.at(*t) - end + Vec3(1e-9f));
        }
    const Vec3 axis = b - a;
    const float len = glm::length(axis);
    if (len > 1e-6f) {
        const Vec3 u = axis / len;
        const Vec3 oc = ray.origin - a;
        // Dropping the parts along the axis reduces the cylinder to a circle in the plane across
        // it.
        const Vec3 dPerp = ray.direction - u * glm::dot(ray.direction, u);
        const Vec3 oPerp = oc - u * glm::dot(oc, u);
        const float qa = glm::dot(dPerp, dPerp), qb = glm::dot(oPerp, dPerp), qc = glm::dot(oPerp, oPerp) - r * r;
        // A ray parallel to the axis can enter only through a cap, which the end spheres cover.
        if (qa > 1e-12f) {
            const float disc = qb * qb - qa * qc;
            if (disc >= 0) {
                const float t = std::max(0.0f, (-qb - std::sqrt(disc)) / qa);
                const float along = glm::dot(ray.at(t) - a, u);
                // The quadratic describes an endless cylinder, so hits past either end are left to
                // the spheres.
                if (along >= 0 && along <= len && (!best || t < *best)) {
                    best = t;
                    const Vec3 p = ray.at(t);
                    normal = glm::normalize(p - (a + u * along) + Vec3(1e-9f));
                }
            }
        }
    }
    if (!best || *best > maxDistance) return std::nullopt;
    return RaycastHit{this, ray.at(*best), normal, *best};
}

Aabb CapsuleCollider::worldBounds() const {
    Vec3 a, b;
    float r;
    capsuleSegment(transform(), center, radius, height, a, b, r);
    const Vec3 ends[2] = {a, b};
    return boundsOfPoints(ends, 2, r);
}

} // namespace eng
