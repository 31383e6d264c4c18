/*
 * Computes the world box of a sprite from its size, pivot and transform.
 */
#include "engine/render/SpriteRenderer.hpp"

#include <algorithm>

namespace eng {

Bounds SpriteRenderer::worldBounds() const {
    const Vec2 lo = -pivot * size, hi = (Vec2(1) - pivot) * size;
    Bounds local;
    local.add({lo.x, lo.y, 0});
    local.add({hi.x, hi.y, 0});
    if (!billboard) return local.transformed(transform().worldMatrix());
    // Turned to face the camera: any direction, so a sphere's box.
    const Vec3 scale = glm::abs(transform().lossyScale());
    // The farthest corner from the pivot sets the radius: size (3, 4) with pivot (0, 0) gives 5,
    // times the largest scale axis.
    const float radius = glm::length(glm::max(glm::abs(lo), glm::abs(hi))) * std::max({scale.x, scale.y, scale.z});
    Bounds b;
    b.add(transform().position() - Vec3(radius));
    b.add(transform().position() + Vec3(radius));
    return b;
}

} // namespace eng
