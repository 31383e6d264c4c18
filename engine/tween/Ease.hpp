#pragma once

namespace eng {

// Easing curves for tweens: each maps 0..1 to 0..1 (overshooting ones leave the range in between).
enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    OutElastic,
    Spring,
};

float applyEase(Ease ease, float t);

} // namespace eng
