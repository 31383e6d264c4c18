#pragma once
#include "engine/core/Math.hpp"

namespace eng {

// A half line: origin plus a unit direction.
struct Ray {
    Vec3 origin{0};
    Vec3 direction{0, 0, 1};
    Vec3 at(float distance) const { return origin + direction * distance; }
};

} // namespace eng
