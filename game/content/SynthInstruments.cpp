#include "game/content/SynthInstruments.hpp"

#include <cmath>
#include <vector>

#include "game/content/Synth.hpp"

namespace game {

namespace {

// A plucked string by a delay line whose feedback averages neighbours (low-passes) and loses a
// little each pass; `brightness` 0..1 sets how much of the pluck's noise survives the first pass.
std::vector<float> pluck(double hz, double seconds, double sustain, double brightness, std::uint32_t seed) {
    std::vector<float> out(Synth::frames(seconds));
    // The averaging in the loop delays by half a sample more; take it off so the string is in tune.
    const double period = Synth::kRate / hz - 0.5;
    const std::size_t n = static_cast<std::size_t>(period);
    // The line holds n + 1 samples; reading part way toward the newer one shortens it to `period`.
    const float ahead = static_cast<float>(static_cast<double>(n + 1) - period);
    std::vector<float> line(n + 1);
    Synth::Noise noise(seed);
    Synth::Filter soften(hz * (2 + 14 * brightness), 0.7);
    for (float& v : line) v = soften.process(noise.next()).low;
    const float loss = static_cast<float>(std::exp(-1.0 / (sustain * hz)));
    std::size_t at = 0;
    float previous = 0;
    for (float& sample : out) {
        const std::size_t next = (at + 1) % line.size();
        const float current = line[at];
        sample = current;
        const float blended = (1 - ahead) * current + ahead * line[next];
        line[at] = loss * 0.5f * (blended + previous);
        previous = blended;
        at = next;
    }
    return out;
}

} // namespace

eng::AudioClipPtr SynthInstruments::piano() {
    constexpr double kSeconds = 3.2;
    std::vector<float> out(Synth::frames(kSeconds), 0.0f);
    const double f = kPianoHz;
    // Partials of a stiff string sit a little sharp: f_n = n f sqrt(1 + B n^2).
    constexpr double kStiffness = 0.0004;
    constexpr float kAmp[] = {1.0f, 0.55f, 0.32f, 0.22f, 0.12f, 0.08f, 0.05f, 0.03f, 0.02f};
    for (int n = 1; n <= 9; ++n) {
        const double fn = n * f * std::sqrt(1 + kStiffness * n * n);
        // Higher partials die sooner; the fast stage is the hammer's bloom, the slow one the ring.
        const double fast = 0.35 / n, slow = 2.4 / std::sqrt(static_cast<double>(n));
        Synth::addSine(out.data(), out.size(), fn, 0.6f * kAmp[n - 1], fast, 0.01 * n);
        Synth::addSine(out.data(), out.size(), fn * 1.0007, 0.4f * kAmp[n - 1], slow, 0.13 * n); // the second string
    }
    // The hammer: a short knock of filtered noise.
    Synth::Noise noise(7);
    Synth::Filter felt(1800, 0.8);
    for (std::size_t i = 0; i < Synth::frames(0.03); ++i) {
        const double t = i * Synth::kSecondsPerFrame;
        out[i] += 0.25f * felt.process(noise.next()).band * Synth::attackDecay(t, 0.0005, 0.006);
    }
    Synth::applyRise(out.data(), out.size(), Synth::frames(0.002));
    return Synth::clip("piano", std::move(out), 0.8f, 0.0003, 0.3);
}

eng::AudioClipPtr SynthInstruments::harp() {
    std::vector<float> out = pluck(kHarpHz, 3.0, 1.4, 0.45, 23);
    // A touch of the round body: the fundamental sung back softly.
    Synth::addSine(out.data(), out.size(), kHarpHz, 0.25f, 1.2);
    return Synth::clip("harp", std::move(out), 0.8f, 0.0003, 0.4);
}

eng::AudioClipPtr SynthInstruments::marimba() {
    std::vector<float> out(Synth::frames(1.6), 0.0f);
    const double f = kMarimbaHz;
    Synth::addSine(out.data(), out.size(), f, 1.0f, 0.45);
    Synth::addSine(out.data(), out.size(), 3.93 * f, 0.35f, 0.07);
    Synth::addSine(out.data(), out.size(), 9.9 * f, 0.12f, 0.02);
    // The resonator tube under the bar keeps the fundamental a little longer.
    Synth::addSine(out.data(), out.size(), f, 0.3f, 0.9, 0.25);
    Synth::Noise noise(31);
    Synth::Filter mallet(900, 1.2);
    for (std::size_t i = 0; i < Synth::frames(0.02); ++i) {
        const double t = i * Synth::kSecondsPerFrame;
        out[i] += 0.35f * mallet.process(noise.next()).band * Synth::attackDecay(t, 0.0003, 0.004);
    }
    Synth::applyRise(out.data(), out.size(), Synth::frames(0.001));
    return Synth::clip("marimba", std::move(out), 0.8f, 0.0003, 0.2);
}

eng::AudioClipPtr SynthInstruments::guitar(double hz, double seconds) {
    std::vector<float> out = pluck(hz, seconds, 0.9, 0.6, static_cast<std::uint32_t>(hz * 13));
    return Synth::clip("guitar", std::move(out), 0.7f, 0.0003, 0.05);
}

} // namespace game
