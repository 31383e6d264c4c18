#pragma once
#include <glm/geometric.hpp>

#include "engine/core/Math.hpp"

namespace game {

// A straight step of at most `maxStep` from `from` toward `to`, never past it.
inline eng::Vec3 stepToward(const eng::Vec3& from, const eng::Vec3& to, float maxStep) {
    const eng::Vec3 d = to - from;
    const float length = glm::length(d);
    if (length <= maxStep || length <= 0) return to;
    return from + d * (maxStep / length);
}

// A waypoint counts as reached within this distance.
inline constexpr float kWaypointReached = 0.1f;

} // namespace game
