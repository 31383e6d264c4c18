/*
 * Turns linear progress into shaped progress. applyEase clamps its input and picks one formula per
 * curve, with outBounce serving both bounce cases; nothing is stored between calls, so equal
 * inputs give equal results.
 */
#include "engine/tween/Ease.hpp"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
constexpr float kBack = 1.70158f;

// Four parabolas of equal steepness that meet at 1: since d * d equals n, the first reaches n / (d
// * d) = 1 at t = 1 / d, and the second dips to 0.75 midway before it returns to 1.
float outBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}
} // namespace

float applyEase(Ease ease, float t) {
    // Spring raises 1 - t to a fractional power, which would be NaN for t above 1.
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return t * (2 - t);
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: {
        const float u = 1 - t;
        return 1 - u * u * u;
    }
    case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : 1 - 4 * (1 - t) * (1 - t) * (1 - t);
    case Ease::InSine: return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine: return std::sin(t * kPi / 2);
    case Ease::InOutSine: return 0.5f * (1 - std::cos(t * kPi));
    case Ease::InBack: return t * t * ((kBack + 1) * t - kBack);
    case Ease::OutBack: {
        const float u = t - 1;
        return 1 + u * u * ((kBack + 1) * u + kBack);
    }
    case Ease::InOutBack: {
        constexpr float s = kBack * 1.525f;
        if (t < 0.5f) return 2 * t * t * ((s + 1) * 2 * t - s);
        const float u = 2 * t - 2;
        return 0.5f * (u * u * ((s + 1) * u + s) + 2);
    }
    case Ease::InBounce: return 1 - outBounce(1 - t);
    case Ease::OutBounce: return outBounce(t);
    case Ease::OutElastic:
        // At t = 1 the formula below gives about 1.0005, so the ends are returned as they are.
        if (t <= 0 || t >= 1) return t;
        return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * (2 * kPi / 3)) + 1;
    case Ease::Spring:
        // A damped wobble that settles on the target.
        return (std::sin(t * kPi * (0.2f + 2.5f * t * t * t)) * std::pow(1 - t, 2.2f) + t) * (1 + 1.2f * (1 - t));
    }
    return t;
}

} // namespace eng
