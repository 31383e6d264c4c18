#pragma once
#include <algorithm>
#include <cmath>

#include "engine/core/Math.hpp"

// The curves the dogs' poses are drawn with, indoors and on the runner's track.
namespace game::pose_curves {

inline float clamp01(float x) { return std::clamp(x, 0.0f, 1.0f); }
// 0 at 0, 1 at 1, eased at both ends; clamped outside.
inline float smooth(float x) {
    x = clamp01(x);
    return x * x * (3 - 2 * x);
}
// A sine of `cycles` whole turns.
inline float wave(float cycles) { return std::sin(eng::kTau * cycles); }

} // namespace game::pose_curves
