/*
 * Gives a line's points in world space and a box around them that allows for its width.
 */
#include "engine/render/LineRenderer.hpp"

namespace eng {

std::vector<Vec3> LineRenderer::worldPoints() const {
    if (useWorldSpace) return points;
    const Mat4 m = transform().worldMatrix();
    std::vector<Vec3> out;
    out.reserve(points.size());
    for (const Vec3& p : points) out.push_back(Vec3(m * Vec4(p, 1.0f)));
    return out;
}

Bounds LineRenderer::worldBounds() const {
    Bounds b;
    for (const Vec3& p : worldPoints()) {
        // Width 0.2 pads each point by 0.1 on every axis.
        b.add(p - Vec3(width * 0.5f));
        b.add(p + Vec3(width * 0.5f));
    }
    return b;
}

} // namespace eng
