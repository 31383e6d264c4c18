#pragma once
#include <cmath>

#include "engine/core/Math.hpp"

namespace eng {

// A 2D affine map in UI space (y down): p -> origin + x * p.x + y * p.y.
struct UiAffine {
    Vec2 x{1, 0};
    Vec2 y{0, 1};
    Vec2 origin{0, 0};

    Vec2 apply(Vec2 p) const { return origin + x * p.x + y * p.y; }
    Vec2 applyVector(Vec2 v) const { return x * v.x + y * v.y; }
    // a * b applies b first.
    friend UiAffine operator*(const UiAffine& a, const UiAffine& b) {
        return {a.applyVector(b.x), a.applyVector(b.y), a.apply(b.origin)};
    }
    float determinant() const { return x.x * y.y - y.x * x.y; }
    bool invertible() const { return std::abs(determinant()) > 1e-9f; }
    // Only meaningful when invertible().
    UiAffine inverse() const {
        const float d = determinant();
        const Vec2 ix{y.y / d, -x.y / d};
        const Vec2 iy{-y.x / d, x.x / d};
        UiAffine inv{ix, iy, Vec2(0)};
        inv.origin = -inv.applyVector(origin);
        return inv;
    }
    // Degrees counter-clockwise as seen on screen.
    float rotationDegrees() const { return glm::degrees(std::atan2(-x.y, x.x)); }
    Vec2 axisScale() const { return {glm::length(x), glm::length(y)}; }

    static UiAffine translate(Vec2 t) { return {{1, 0}, {0, 1}, t}; }
    static UiAffine scale(Vec2 s) { return {{s.x, 0}, {0, s.y}, {0, 0}}; }
    static UiAffine rotate(float degreesCcw) {
        const float r = glm::radians(degreesCcw);
        const float c = std::cos(r), s = std::sin(r);
        return {{c, -s}, {s, c}, {0, 0}};
    }
};

} // namespace eng
