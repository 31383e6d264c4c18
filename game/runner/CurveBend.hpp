#pragma once
#include "engine/core/Component.hpp"

namespace game {

// The curved world, done on the CPU: a visible part of the course (a road slice, the look of an
// obstacle) is moved sideways and down by the curvature times the square of its distance ahead
// of the dog, and turned to follow the slope, so the road seems to bend away towards the horizon.
// Only looks move: colliders stay on the straight course the logic runs on.
class CurveBend : public eng::Clonable<CurveBend> {
public:
    // Curvature 1 moves a part this far per unit of distance squared.
    static constexpr float kScale = 0.0004f;

    // After the course has moved this frame and after the dog's pose.
    int orderKey() const override { return 1200; }
    void onStart() override;
    void onLateUpdate() override;

    // The offset of a point `ahead` units in front of the dog at the given curvature.
    static eng::Vec3 Offset(float ahead, float curvatureX, float curvatureY);

private:
    eng::Vec3 restPosition_{0};
    eng::Quat restRotation_{1, 0, 0, 0};
};

} // namespace game
