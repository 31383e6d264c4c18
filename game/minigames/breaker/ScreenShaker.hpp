#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

namespace game::breaker {

// A damped spring between the camera and where it stands: a shake kicks it, the spring pulls
// it back and the drag calms it. Offsets are across the field (x) and along it (y).
class ScreenShaker : public eng::Clonable<ScreenShaker> {
public:
    float Drag = 6;
    float Elasticity = 200;
    eng::Vec2 position{0};
    eng::Vec2 velocity{0};

    void Shake(eng::Vec2 power);
    // One spring step of dt seconds.
    void Advance(float dt);

    void onStart() override;
    void onUpdate() override;

private:
    eng::Vec3 rest_{0};
};

} // namespace game::breaker
