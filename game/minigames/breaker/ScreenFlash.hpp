#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Routine.hpp"

namespace game::breaker {

// Flashes the camera's background twice: flash, back, flash, back, FlashDuration each.
class ScreenFlash : public eng::Clonable<ScreenFlash> {
public:
    float FlashDuration = 0.05f;
    eng::Color FlashColor{1, 1, 1, 1};

    void Flash();
    bool IsFlashing() const { return routine_ != 0; }

    void onStart() override;

private:
    eng::Routine Flashing();
    void SetBackground(eng::Color c);

    eng::Color background_{0, 0, 0, 1}; // the camera's own background, before any flash
    eng::RoutineId routine_ = 0;
};

} // namespace game::breaker
