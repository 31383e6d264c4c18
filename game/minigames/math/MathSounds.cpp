/*
 * Renders four short effects sample by sample into float buffers and hands each to Synth::clip
 * under its own name. The two melodies layer their notes in one buffer through addNote, while the
 * tick and the buzz compute their samples directly. Each call renders its samples again, so a
 * caller that plays a sound often should keep the clip.
 */
#include "game/minigames/math/MathSounds.hpp"

#include <cmath>
#include <vector>

#include "game/content/Synth.hpp"

namespace game {

namespace {
void addNote(std::vector<float>& out, double start, double note, double decay, float amp) {
    const double f = Synth::hz(note);
    Synth::Oscillator a(f), b(2 * f), c(3 * f);
    Synth::Envelope env(0.004, decay);
    // Adds to what is there and runs to the end of the buffer, so earlier notes ring on under
    // later ones; a start past the end adds nothing.
    for (std::size_t i = Synth::frames(start); i < out.size(); ++i)
        out[i] += amp * (a.next() + 0.4f * b.next() + 0.12f * c.next()) * env.next();
}
} // namespace

eng::AudioClipPtr MathSounds::tick() {
    std::vector<float> out(Synth::frames(0.05));
    Synth::Noise noise(401);
    Synth::Filter click(4200, 3.0);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = i * Synth::kSecondsPerFrame;
        out[i] = click.process(noise.next()).band * Synth::attackDecay(t, 0.0003, 0.004) +
                 0.4f * Synth::sine(2100 * t) * Synth::attackDecay(t, 0.0005, 0.006);
    }
    return Synth::clip("math_tick", std::move(out), 0.35f, 0.0005, 0.01);
}

eng::AudioClipPtr MathSounds::wrong() {
    std::vector<float> out(Synth::frames(0.28));
    double phase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = i * Synth::kSecondsPerFrame;
        // The pitch falls from 330 to 180 Hz over 0.28 seconds. Summing the phase keeps that true;
        // multiplying the current pitch by t would end the slide near 30 Hz.
        phase += (330 - 150 * t / 0.28) * Synth::kSecondsPerFrame;
        // A square-ish tone, softened: odd partials only.
        const float tone = Synth::sine(phase) + 0.3f * Synth::sine(3 * phase) + 0.12f * Synth::sine(5 * phase);
        out[i] = tone * Synth::attackDecay(t, 0.004, 0.09);
    }
    return Synth::clip("math_wrong", std::move(out), 0.45f, 0.0005, 0.01);
}

eng::AudioClipPtr MathSounds::levelUp() {
    std::vector<float> out(Synth::frames(0.7));
    addNote(out, 0.0, 72, 0.1, 0.8f);  // C5
    addNote(out, 0.08, 76, 0.1, 0.8f); // E5
    addNote(out, 0.16, 79, 0.3, 1.0f); // G5
    return Synth::clip("math_levelup", std::move(out), 0.6f, 0.0005, 0.01);
}

eng::AudioClipPtr MathSounds::gameOver() {
    std::vector<float> out(Synth::frames(1.1));
    addNote(out, 0.0, 67, 0.18, 0.9f);  // G4
    addNote(out, 0.22, 63, 0.18, 0.9f); // E flat 4
    addNote(out, 0.44, 60, 0.45, 1.0f); // C4
    return Synth::clip("math_gameover", std::move(out), 0.55f, 0.0005, 0.01);
}

} // namespace game
