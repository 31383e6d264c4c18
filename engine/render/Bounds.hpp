#pragma once
#include <algorithm>
#include <limits>

#include "engine/core/Math.hpp"

namespace eng {

// An axis-aligned box. Starts empty; grows to hold every point added.
struct Bounds {
    Vec3 min{std::numeric_limits<float>::max()};
    Vec3 max{std::numeric_limits<float>::lowest()};

    bool empty() const { return min.x > max.x; }
    Vec3 center() const { return empty() ? Vec3(0) : (min + max) * 0.5f; }
    Vec3 size() const { return empty() ? Vec3(0) : max - min; }
    void add(const Vec3& p) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    void add(const Bounds& b) {
        if (b.empty()) return;
        add(b.min);
        add(b.max);
    }
    bool contains(const Vec3& p) const {
        return p.x >= min.x && p.y >= min.y && p.z >= min.z && p.x <= max.x && p.y <= max.y && p.z <= max.z;
    }
    // The box around this box after a transform (all eight corners).
    Bounds transformed(const Mat4& m) const {
        Bounds out;
        if (empty()) return out;
        for (int i = 0; i < 8; ++i) {
            const Vec3 corner{(i & 1) ? max.x : min.x, (i & 2) ? max.y : min.y, (i & 4) ? max.z : min.z};
            out.add(Vec3(m * Vec4(corner, 1.0f)));
        }
        return out;
    }
};

} // namespace eng
