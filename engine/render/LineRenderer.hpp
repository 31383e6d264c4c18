#pragma once
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/render/Renderer.hpp"

namespace eng {

// A strip through points, drawn as a flat ribbon that turns to face the camera. Colour blends
// from start to end along the strip.
class LineRenderer : public Clonable<LineRenderer, Renderer> {
public:
    std::vector<Vec3> points;
    bool useWorldSpace = true; // false: points are in the object's local space
    bool loop = false;         // join the last point back to the first
    float width = 0.05f;       // world units
    Color startColor{1, 1, 1, 1};
    Color endColor{1, 1, 1, 1};

    void setColor(Color c) { startColor = endColor = c; }
    // The points in world space.
    std::vector<Vec3> worldPoints() const;
    Bounds worldBounds() const override;
};

} // namespace eng
