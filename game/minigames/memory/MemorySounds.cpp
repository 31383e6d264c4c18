/*
 * Synthesises the memory game's effects one sample at a time. Each function sizes a buffer in
 * frames, fills it from oscillators or filtered noise under an envelope, and moves it into a named
 * clip. They share no state, so they can be called in any order.
 */
#include "game/minigames/memory/MemorySounds.hpp"

#include <cmath>
#include <vector>

#include "game/content/Synth.hpp"

namespace game {

namespace {
// Notes as (start, MIDI note, decay), each a soft bell of three partials.
void addBell(std::vector<float>& out, double start, double note, double decay, float amp) {
    const double f = Synth::hz(note);
    // The third partial sits slightly off three times the pitch, so it drifts against the others.
    Synth::Oscillator a(f), b(2 * f), c(3.01 * f);
    Synth::Envelope env(0.003, decay);
    // Adds to the buffer, so bells may overlap; the tail is cut where the buffer ends. The
    // envelope must advance exactly once per frame.
    for (std::size_t i = Synth::frames(start); i < out.size(); ++i)
        out[i] += amp * (a.next() + 0.35f * b.next() + 0.1f * c.next()) * env.next();
}
} // namespace

eng::AudioClipPtr MemorySounds::deal() {
    std::vector<float> out(Synth::frames(0.12));
    Synth::Noise noise(301);
    Synth::Filter hiss(2600, 1.2);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = i * Synth::kSecondsPerFrame;
        out[i] = hiss.process(noise.next()).band * Synth::attackDecay(t, 0.01, 0.035);
    }
    return Synth::clip("memory_deal", std::move(out), 0.35f, 0.0005, 0.01);
}

eng::AudioClipPtr MemorySounds::flip() {
    std::vector<float> out(Synth::frames(0.09));
    Synth::Noise noise(302);
    Synth::Filter snap(1800, 2.5);
    double phase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = i * Synth::kSecondsPerFrame;
        // The pitch falls from 1200 Hz towards 700, reaching about 884 after 10 ms. Summing the
        // phase keeps the wave continuous while the frequency changes.
        phase += (700 + 500 * std::exp(-t / 0.01)) * Synth::kSecondsPerFrame;
        out[i] = 0.5f * Synth::sine(phase) * Synth::attackDecay(t, 0.001, 0.015) +
                 snap.process(noise.next()).band * Synth::attackDecay(t, 0.0005, 0.012);
    }
    return Synth::clip("memory_flip", std::move(out), 0.45f, 0.0005, 0.01);
}

eng::AudioClipPtr MemorySounds::pair() {
    std::vector<float> out(Synth::frames(0.6));
    addBell(out, 0.0, 76, 0.12, 0.8f);  // E5
    addBell(out, 0.09, 83, 0.25, 0.9f); // B5
    return Synth::clip("memory_pair", std::move(out), 0.6f, 0.0005, 0.01);
}

eng::AudioClipPtr MemorySounds::noPair() {
    std::vector<float> out(Synth::frames(0.3));
    double phase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = i * Synth::kSecondsPerFrame;
        // Slides evenly from 220 Hz down to 140, passing 180 at 0.15 s.
        phase += (220 - 80 * t / 0.3) * Synth::kSecondsPerFrame;
        out[i] = (Synth::sine(phase) + 0.25f * Synth::sine(2 * phase)) * Synth::attackDecay(t, 0.005, 0.08);
    }
    return Synth::clip("memory_nopair", std::move(out), 0.5f, 0.0005, 0.01);
}

} // namespace game
