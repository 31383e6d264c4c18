#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.hpp"

namespace game {

// Small, deterministic building blocks for the sounds and music made at start-up.
class Synth {
public:
    static constexpr int kRate = 48000;
    static constexpr double kSecondsPerFrame = 1.0 / kRate;
    static constexpr double kPi = 3.14159265358979323846;

    // sin(2π·phase), phase in cycles; within 2e-4 of the exact value and much cheaper.
    static float sine(double phase) {
        // The fraction of the phase by truncation (floor is a library call on plain x86-64).
        double x = phase - static_cast<double>(static_cast<std::int64_t>(phase));
        if (x < 0) x += 1;
        x -= 0.5; // -0.5..0.5, and sin(2π(x + 0.5)) = -sin(2πx)
        double z = 2.0 * kPi * x;
        if (z > kPi / 2)
            z = kPi - z;
        else if (z < -kPi / 2)
            z = -kPi - z;
        const double z2 = z * z;
        return static_cast<float>(-z * (1.0 - z2 * (1.0 / 6) * (1.0 - z2 * (1.0 / 20) * (1.0 - z2 * (1.0 / 42)))));
    }
    static std::size_t frames(double seconds) { return static_cast<std::size_t>(std::lround(seconds * kRate)); }
    static double hz(double midiNote) { return 440.0 * std::pow(2.0, (midiNote - 69.0) / 12.0); }
    // A raised-cosine rise over `attack` seconds, then an exponential fall with time constant `decay`.
    static float attackDecay(double t, double attack, double decay) {
        if (t < 0) return 0;
        if (t < attack) return static_cast<float>(0.5 - 0.5 * std::cos(kPi * t / attack));
        return static_cast<float>(std::exp(-(t - attack) / decay));
    }
    // 0 at x = 0 and x = 1, 1 at x = peak, smooth on both sides.
    static float swell(double x, double peak = 0.5) {
        if (x <= 0 || x >= 1) return 0;
        const double u = x < peak ? x / peak : (1 - x) / (1 - peak);
        return static_cast<float>(0.5 - 0.5 * std::cos(kPi * u));
    }
    // Adds amp·sin(2π(hz·t + phase))·e^(-t/decay) for t = i / kRate, i in 0..count, to out.
    // Eight interleaved rotations keep neighbouring samples independent, so this vectorises.
    static void addSine(float* out, std::size_t count, double hz, float amp, double decay = HUGE_VAL, double phase = 0);
    // Multiplies the first `count` samples by a smooth rise from 0 to 1.
    static void applyRise(float* out, std::size_t total, std::size_t count);
    // Multiplies from `held` on by a linear fall to 0 over `count` samples (squared for a softer tail),
    // and zeroes what follows.
    static void applyRelease(float* out, std::size_t total, std::size_t held, std::size_t count, bool squared = false);
    // The time constant of two exponential falls applied together.
    static double combined(double tauA, double tauB) { return 1.0 / (1.0 / tauA + 1.0 / tauB); }
    // Scales the samples so the loudest one is `peak`.
    static void normalize(std::vector<float>& samples, float peak);
    // Short fades at both ends so a clip starts and ends at zero.
    static void fadeEdges(std::vector<float>& samples, int channels, double fadeInSeconds, double fadeOutSeconds);
    // A mono clip of the samples: normalised to `peak`, its edges faded.
    static eng::AudioClipPtr clip(const char* name, std::vector<float> samples, float peak, double fadeInSeconds,
                                  double fadeOutSeconds);

    // A sine of fixed frequency by rotation: a few multiplies a sample, for long tones.
    class Oscillator {
    public:
        explicit Oscillator(double hz, double phaseCycles = 0)
            : c_(std::cos(2 * kPi * phaseCycles)), s_(std::sin(2 * kPi * phaseCycles)),
              cw_(std::cos(2 * kPi * hz / kRate)), sw_(std::sin(2 * kPi * hz / kRate)) {}
        // The current value; then one sample on.
        float next() {
            const float out = static_cast<float>(s_);
            const double c = c_ * cw_ - s_ * sw_;
            s_ = s_ * cw_ + c_ * sw_;
            c_ = c;
            return out;
        }

    private:
        double c_, s_, cw_, sw_;
    };

    // An exponential fall with time constant `tau` seconds, one multiply a sample.
    class Decay {
    public:
        explicit Decay(double tau, double start = 1) : level_(start), factor_(std::exp(-1.0 / (tau * kRate))) {}
        float next() {
            const float out = static_cast<float>(level_);
            level_ *= factor_;
            return out;
        }

    private:
        double level_, factor_;
    };

    // attackDecay() sample by sample: a raised-cosine rise, then a Decay.
    class Envelope {
    public:
        Envelope(double attack, double decay)
            : attackFrames_(std::max<std::size_t>(1, frames(attack))),
              rise_(0.5 * kRate / static_cast<double>(attackFrames_), 0.25), decay_(decay) {}
        float next() {
            if (index_ < attackFrames_) {
                ++index_;
                return 0.5f - 0.5f * rise_.next(); // the rise's oscillator runs half a cycle of cos
            }
            return decay_.next();
        }

    private:
        std::size_t attackFrames_;
        std::size_t index_ = 0;
        Oscillator rise_;
        Decay decay_;
    };

    // White noise in -1..1 from a fixed seed.
    class Noise {
    public:
        explicit Noise(std::uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}
        float next() {
            state_ ^= state_ << 13;
            state_ ^= state_ >> 17;
            state_ ^= state_ << 5;
            return static_cast<float>(state_) * (2.0f / 4294967295.0f) - 1.0f;
        }
        // Uniform in lo..hi.
        double uniform(double lo, double hi) { return lo + (hi - lo) * (0.5 + 0.5 * next()); }

    private:
        std::uint32_t state_;
    };

    // Two-pole state-variable filter (topology-preserving form: stable under fast sweeps).
    class Filter {
    public:
        struct Out {
            float low, band, high;
        };
        Filter(double cutoffHz, double q) { tune(cutoffHz, q); }
        void tune(double cutoffHz, double q) {
            const double g = std::tan(kPi * std::clamp(cutoffHz, 10.0, kRate * 0.45) / kRate);
            k_ = 1.0 / q;
            a1_ = 1.0 / (1.0 + g * (g + k_));
            a2_ = g * a1_;
            a3_ = g * a2_;
        }
        Out process(float x) {
            const double v3 = x - ic2_;
            const double v1 = a1_ * ic1_ + a2_ * v3;
            const double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
            ic1_ = 2 * v1 - ic1_;
            ic2_ = 2 * v2 - ic2_;
            return {static_cast<float>(v2), static_cast<float>(v1), static_cast<float>(x - k_ * v1 - v2)};
        }

    private:
        double k_ = 1, a1_ = 0, a2_ = 0, a3_ = 0;
        double ic1_ = 0, ic2_ = 0;
    };
};

} // namespace game
