#pragma once
#include "engine/core/Routine.hpp"
#include "game/minigames/breaker/BreakerTypes.hpp"
#include "game/minigames/breaker/PowerUpBase.hpp"

namespace game::breaker {

// Slow motion: the time scale eases down to WantedTimeScale, holds, and eases back to 1, all
// timed on the real clock (the scaled one is what it slows). One at a time.
class ChangeSpeed : public eng::Clonable<ChangeSpeed, PowerUpBase> {
public:
    static bool IsEffectAlreadyInProgress;

    float WantedTimeScale = 0.5f;
    float EffectLength = 2;
    EaseInOutCurve BeginCurve{1, 0};
    float BeginLength = 0.8f;
    EaseInOutCurve EndCurve{0, 1};
    float EndLength = 0.4f;
    float deltaTime = 0;
    double previousTime = 0;

    void OnPickup() override;
    void onDestroy() override;

protected:
    bool EffectRunning() const override { return running_; }

private:
    eng::Routine SlowDown();
    eng::Routine Ramp(EaseInOutCurve curve, float length);
    // Real seconds since the last call.
    float Tick();
    void SetTimeScale(float scale);

    bool running_ = false;
};

} // namespace game::breaker
