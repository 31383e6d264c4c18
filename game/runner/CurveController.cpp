/*
 * Moves two curvatures toward their targets at a steady speed and publishes them as statics, while
 * repeating timers flip the targets' signs.
 */
#include "game/runner/CurveController.hpp"

#include <cmath>

#include "engine/core/World.hpp"

namespace game {

eng::Ref<CurveController> CurveController::Static;

namespace {
float toward(float from, float to, float step) {
    // Lands exactly on the target instead of stepping past it and back.
    if (std::abs(to - from) <= step) return to;
    return from + (to > from ? step : -step);
}
} // namespace

void CurveController::onCreate() {
    Static = this;
    bind("FlipX", &CurveController::FlipX);
    bind("FlipY", &CurveController::FlipY);
}

void CurveController::onDestroy() {
    if (Static == this) Static = nullptr;
    // The statics outlive this component; zero makes CurveBend leave the course straight.
    CurvatureX = CurvatureY = 0;
}

void CurveController::onStart() {
    CurveX = TargetX = startX;
    CurveY = TargetY = startY;
    publish();
    TargetX = EndX;
    TargetY = -EndY;
    cancelInvoke();
    // With the defaults, X flips after 32 seconds and Y after 8.
    invokeRepeating("FlipX", 4 * TimeToChange, 4 * TimeToChange);
    invokeRepeating("FlipY", TimeToChange, TimeToChange);
}

void CurveController::onUpdate() {
    const float step = SpeedToChange * world().time().delta();
    CurveX = toward(CurveX, TargetX, step);
    CurveY = toward(CurveY, TargetY, step);
    publish();
}

void CurveController::publish() {
    CurvatureX = CurveX;
    CurvatureY = CurveY;
}

} // namespace game
