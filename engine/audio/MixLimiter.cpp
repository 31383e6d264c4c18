/*
 * Limits the mix one stereo frame per call, with a single gain for both channels so the balance
 * holds. Each frame's peak sets the gain it needs; the lowest recent need is averaged into a ramp,
 * and the delayed frame leaves scaled by it.
 */
#include "engine/audio/MixLimiter.hpp"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
constexpr float kReleaseSeconds = 0.25f;
}

MixLimiter::MixLimiter(float ceiling, int sampleRate)
    : ceiling_(ceiling), release_(1.0f - std::exp(-1.0f / (kReleaseSeconds * static_cast<float>(sampleRate)))) {
    // Must agree with rampSum_, which starts at kLookAhead: the sum of 64 ones.
    ramp_.fill(1.0f);
}

void MixLimiter::process(float& left, float& right) {
    constexpr std::size_t kSlots = kLookAhead + 1;
    const float level = std::max(std::fabs(left), std::fabs(right));
    const float needed = level > ceiling_ ? ceiling_ / level : 1.0f;

    // Sliding minimum over the last kLookAhead + 1 frames.
    while (minCount_ > 0 && minGain_[(minFront_ + minCount_ - 1) % kSlots] >= needed) --minCount_;
    minGain_[(minFront_ + minCount_) % kSlots] = needed;
    minFrame_[(minFront_ + minCount_) % kSlots] = frame_;
    ++minCount_;
    while (minFrame_[minFront_] + kLookAhead < frame_) {
        minFront_ = (minFront_ + 1) % kSlots;
        --minCount_;
    }
    const float held = minGain_[minFront_];

    // Swaps the oldest ramp value for the newest, so the sum never needs re-adding.
    rampSum_ += static_cast<double>(held) - static_cast<double>(ramp_[rampAt_]);
    ramp_[rampAt_] = held;
    rampAt_ = (rampAt_ + 1) % kLookAhead;
    const float target = std::min(1.0f, static_cast<float>(rampSum_ / kLookAhead));
    // Falls at once but recovers by about 1/12000 of the gap per frame at 48000 Hz.
    gain_ = target < gain_ ? target : gain_ + (target - gain_) * release_;

    // Out comes the frame the ramp was made for, kLookAhead - 1 frames ago.
    float* slot = &delay_[2 * delayAt_];
    const float outLeft = slot[0], outRight = slot[1];
    slot[0] = left;
    slot[1] = right;
    delayAt_ = (delayAt_ + 1) % (kLookAhead - 1);
    left = outLeft * gain_;
    right = outRight * gain_;
    ++frame_;
}

} // namespace eng
