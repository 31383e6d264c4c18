#pragma once
#include <array>

#include "engine/core/Math.hpp"
#include "engine/render/Bounds.hpp"

namespace eng {

// The six planes of a view-projection matrix (OpenGL clip space), for culling boxes.
class Frustum {
public:
    explicit Frustum(const Mat4& viewProjection);
    // False only when the box is certainly outside.
    bool intersects(const Bounds& box) const;

private:
    std::array<Vec4, 6> planes_;
};

} // namespace eng
