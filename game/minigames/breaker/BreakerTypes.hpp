#pragma once
#include <algorithm>

namespace game::breaker {

enum class GameState { NotStarted = 0, Playing = 1, Completed = 2, Failed = 3 };

// An ease-in-out curve over 0..1 between two values, for the slow-motion ramps.
struct EaseInOutCurve {
    float from = 0;
    float to = 1;
    float Evaluate(float t) const {
        t = std::clamp(t, 0.0f, 1.0f);
        const float s = t * t * (3 - 2 * t);
        return from + (to - from) * s;
    }
};

} // namespace game::breaker
