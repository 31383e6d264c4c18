#pragma once
#include "engine/core/Component.hpp"

namespace game {

// Spins a wheel about its axle (local z) once it has come into view, 500 degrees a second.
class WheelsRotating : public eng::Clonable<WheelsRotating> {
public:
    static constexpr float kDegreesPerSecond = 500;
    bool isVisible = false;

    void onBecameVisible() override { isVisible = true; }
    void onUpdate() override;
};

} // namespace game
