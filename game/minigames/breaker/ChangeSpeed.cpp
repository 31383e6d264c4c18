#include "game/minigames/breaker/ChangeSpeed.hpp"

#include "engine/core/World.hpp"
#include "game/minigames/breaker/GameBreakManager.hpp"

namespace game::breaker {

bool ChangeSpeed::IsEffectAlreadyInProgress = false;

void ChangeSpeed::OnPickup() {
    if (IsEffectAlreadyInProgress) return;
    IsEffectAlreadyInProgress = true;
    running_ = true;
    startRoutine(SlowDown());
}

void ChangeSpeed::onDestroy() {
    // Cut short (the scene closed): the next slow motion may run.
    if (running_) IsEffectAlreadyInProgress = false;
}

float ChangeSpeed::Tick() {
    const double now = world().time().realtime();
    deltaTime = static_cast<float>(now - previousTime);
    previousTime = now;
    return deltaTime;
}

void ChangeSpeed::SetTimeScale(float scale) {
    // The exit dialog holds time at 0; the ramps keep their own clock and do not undo it.
    const GameBreakManager* game = GameBreakManager::instance.get();
    if (game && game->IsPaused()) return;
    world().time().setTimeScale(scale);
}

eng::Routine ChangeSpeed::Ramp(EaseInOutCurve curve, float length) {
    for (float t = 0; t < length;) {
        co_await eng::nextFrame();
        t += Tick();
        SetTimeScale(WantedTimeScale + (1 - WantedTimeScale) * curve.Evaluate(t / length));
    }
}

eng::Routine ChangeSpeed::SlowDown() {
    previousTime = world().time().realtime();
    co_await Ramp(BeginCurve, BeginLength);
    for (float t = 0; t < EffectLength;) {
        co_await eng::nextFrame();
        t += Tick();
        SetTimeScale(WantedTimeScale);
    }
    co_await Ramp(EndCurve, EndLength);
    SetTimeScale(1);
    running_ = false;
    IsEffectAlreadyInProgress = false;
}

} // namespace game::breaker
