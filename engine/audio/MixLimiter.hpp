#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

namespace eng {

// Keeps a stereo mix under a ceiling without clipping it: a look-ahead peak limiter. Every sample
// is held back 1.3 ms; meanwhile the gain glides down so that it has reached what the coming peak
// needs when that peak comes out, and glides back up over a quarter of a second after. The gain
// never steps, so nothing clicks and nothing is cut flat. No allocation: fit for the audio thread.
class MixLimiter {
public:
    static constexpr std::size_t kLookAhead = 64; // frames

    explicit MixLimiter(float ceiling = 0.85f, int sampleRate = 48000);

    // Limits one frame in place; what comes out is the frame given kLookAhead - 1 calls ago.
    void process(float& left, float& right);
    float gain() const { return gain_; }

private:
    float ceiling_;
    float release_;
    // The frames held back.
    std::array<float, 2 * kLookAhead> delay_{};
    std::size_t delayAt_ = 0;
    // The lowest gain any frame of the look-ahead needs: a sliding minimum, oldest first.
    std::array<float, kLookAhead + 1> minGain_{};
    std::array<std::uint64_t, kLookAhead + 1> minFrame_{};
    std::size_t minFront_ = 0, minCount_ = 0;
    // ...averaged over the look-ahead, so the gain ramps instead of jumping.
    std::array<float, kLookAhead> ramp_{};
    double rampSum_ = kLookAhead;
    std::size_t rampAt_ = 0;
    std::uint64_t frame_ = 0;
    float gain_ = 1;
};

} // namespace eng
