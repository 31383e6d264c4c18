/*
 * Builds the breaker game's sounds in code, without audio files. Each function fills a sample
 * buffer from a running phase, shapes it with Synth::attackDecay and passes it to Synth::clip
 * under its own name. The phase grows by frequency times the frame length, so it counts cycles and
 * stays continuous while the pitch slides.
 */
#include "game/minigames/breaker/BreakerSounds.hpp"

#include <cmath>
#include <vector>

#include "game/content/Synth.hpp"

namespace game::breaker {

namespace {
// Mixes one note into out from start up to the end of the buffer. Samples before start are
// untouched, and a start past the end adds nothing.
void addChip(std::vector<float>& out, double start, double note, double decay, float amp) {
    const double f = Synth::hz(note);
    double phase = 0;
    for (std::size_t i = Synth::frames(start); i < out.size(); ++i) {
        const double t = static_cast<double>(i) * Synth::kSecondsPerFrame - start;
        phase += f * Synth::kSecondsPerFrame;
        // A square-ish tone, rounded by two sines: cheerful and arcade-like.
        const float tone = Synth::sine(phase) + 0.3f * Synth::sine(3 * phase) + 0.12f * Synth::sine(5 * phase);
        // Added rather than assigned, so a note can ring on under the next one.
        out[i] += amp * tone * Synth::attackDecay(t, 0.002, decay);
    }
}
} // namespace

eng::AudioClipPtr BreakerSounds::blockHit() {
    std::vector<float> out(Synth::frames(0.25));
    const double f = Synth::hz(84); // C6
    double a = 0, b = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) * Synth::kSecondsPerFrame;
        a += f * Synth::kSecondsPerFrame;
        // 2.76 is not a whole multiple of the base pitch, which gives the hit a metallic edge.
        // This partial has the shorter decay, so it colours mainly the onset.
        b += 2.76 * f * Synth::kSecondsPerFrame;
        out[i] = (Synth::sine(a) + 0.4f * Synth::sine(b) * Synth::attackDecay(t, 0.0005, 0.02)) *
                 Synth::attackDecay(t, 0.001, 0.07);
    }
    return Synth::clip("breaker_block", std::move(out), 0.45f, 0.0005, 0.01);
}

eng::AudioClipPtr BreakerSounds::bounce() {
    std::vector<float> out(Synth::frames(0.16));
    double phase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) * Synth::kSecondsPerFrame;
        // The pitch drops from 440 Hz towards 180 Hz: after 0.02 s it is about 276 Hz.
        phase += (180 + 260 * std::exp(-t / 0.02)) * Synth::kSecondsPerFrame;
        out[i] = Synth::sine(phase) * Synth::attackDecay(t, 0.002, 0.045);
    }
    return Synth::clip("breaker_bounce", std::move(out), 0.5f, 0.0005, 0.01);
}

eng::AudioClipPtr BreakerSounds::start() {
    std::vector<float> out(Synth::frames(0.5));
    // A rising C major chord, C5, E5 and G5, 0.08 s apart. The last note has a longer decay and
    // closes the figure.
    addChip(out, 0.00, 72, 0.06, 0.8f);
    addChip(out, 0.08, 76, 0.06, 0.8f);
    addChip(out, 0.16, 79, 0.18, 0.9f);
    return Synth::clip("breaker_start", std::move(out), 0.45f, 0.0005, 0.01);
}

eng::AudioClipPtr BreakerSounds::failed() {
    std::vector<float> out(Synth::frames(0.8));
    double phase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) * Synth::kSecondsPerFrame;
        // Slides down 14 semitones over the clip, from note 67 to 53, passing 60 at 0.4 s.
        // Computing the sine from frequency times t instead would distort the slide.
        phase += Synth::hz(67 - 14 * t / 0.8) * Synth::kSecondsPerFrame;
        // The loudness swings between 0.8 and 1.2 six times a second.
        const float wobble = 1 + 0.2f * Synth::sine(6 * t);
        out[i] = (Synth::sine(phase) + 0.25f * Synth::sine(3 * phase)) * wobble * Synth::attackDecay(t, 0.01, 0.35);
    }
    return Synth::clip("breaker_failed", std::move(out), 0.45f, 0.0005, 0.01);
}

eng::AudioClipPtr BreakerSounds::powerUp() {
    std::vector<float> out(Synth::frames(0.45));
    double phase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) * Synth::kSecondsPerFrame;
        // Climbs two octaves, from note 72 to 96, and is at 84 halfway through.
        phase += Synth::hz(72 + 24 * t / 0.45) * Synth::kSecondsPerFrame;
        // A fast flutter between 0.2 and 1, so the tone never cuts out fully between pulses.
        const float tremolo = 0.6f + 0.4f * Synth::sine(28 * t);
        out[i] = Synth::sine(phase) * tremolo * Synth::attackDecay(t, 0.01, 0.2);
    }
    return Synth::clip("breaker_powerup", std::move(out), 0.4f, 0.0005, 0.01);
}

} // namespace game::breaker
