#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

namespace game {

// Tilts its object with the device: the sideways tilt eases into a turn and a lean. On a desktop
// the arrow keys (or a gamepad stick) stand in for the tilt.
class rotateCameraOnAcceleration : public eng::Clonable<rotateCameraOnAcceleration> {
public:
    eng::Quat targetRotation{1, 0, 0, 0};
    float target = 0;

    void onUpdate() override;
};

} // namespace game
