/*
 * Synthesises short sound effects sample by sample. Each public function fills a buffer that
 * starts at zero, mixes its layers into it and moves it into Synth::clip under a name.
 * Oscillators, envelopes, noise and filters keep state and advance with each sample, so the loops
 * must visit samples in order. That state is local to the call, and a layer that starts late gets
 * fresh generators, so they begin at its onset.
 */
#include "game/content/SynthSounds.hpp"

#include <algorithm>
#include <cmath>

#include "game/content/Synth.hpp"

namespace game {

namespace {

// A short sine ping, added at `start` seconds; used for grains, blips and sparkles.
void addPing(std::vector<float>& out, double start, double freq, double decay, float amp) {
    // A ping may start near or past the end of the buffer. The inner min keeps the unsigned
    // subtraction from wrapping: with 100 samples and first = 120 it gives 100 - 100 = 0, so
    // nothing is written.
    const std::size_t first = Synth::frames(start);
    const std::size_t count = std::min(out.size() - std::min(out.size(), first), Synth::frames(decay * 6));
    Synth::Oscillator tone(freq);
    Synth::Envelope envelope(0.0004, decay);
    for (std::size_t j = 0; j < count; ++j) out[first + j] += amp * tone.next() * envelope.next();
}

} // namespace

eng::AudioClipPtr SynthSounds::click() {
    std::vector<float> out(Synth::frames(0.07));
    Synth::Noise noise(11);
    Synth::Filter tick(3200, 2.0);
    double phase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = i * Synth::kSecondsPerFrame;
        // The pitch glides from 2300 Hz towards 1400 Hz, passing about 1731 Hz after 4 ms. Phase
        // counts cycles and is summed step by step, because frequency times t would misplace a
        // moving pitch.
        phase += (1400 + 900 * std::exp(-t / 0.004)) * Synth::kSecondsPerFrame;
        const float body = Synth::sine(phase) * Synth::attackDecay(t, 0.0006, 0.012);
        const float wood = 0.3f * Synth::sine(phase * 2.7) * Synth::attackDecay(t, 0.0004, 0.005);
        const float snap = 0.6f * tick.process(noise.next()).band * Synth::attackDecay(t, 0.0003, 0.003);
        out[i] = body + wood + snap;
    }
    return Synth::clip("click", std::move(out), 0.55f, 0.0005, 0.01);
}

eng::AudioClipPtr SynthSounds::coin() {
    std::vector<float> out(Synth::frames(0.55));
    struct Note {
        double start, freq, decay, cut;
    };
    // The first note is cut 0.085 s in, just after the second enters at 0.07 s, so they overlap
    // briefly. The second's cut of 1.0 s lies beyond the 0.55 s buffer and never applies.
    const Note notes[] = {{0.0, 987.77, 0.09, 0.085}, {0.07, 1318.51, 0.2, 1.0}};
    for (const Note& n : notes) {
        Synth::Oscillator h1(n.freq), h2(2 * n.freq), h3(3 * n.freq), ping(4.2 * n.freq);
        Synth::Decay pingFall(0.03, 0.12);
        Synth::Envelope envelope(0.002, n.decay);
        for (std::size_t i = Synth::frames(n.start); i < out.size(); ++i) {
            const double t = i * Synth::kSecondsPerFrame - n.start;
            const float cut = t < n.cut ? 1.0f : static_cast<float>(std::max(0.0, 1.0 - (t - n.cut) / 0.02));
            const float tone = h1.next() + 0.3f * h2.next() + 0.08f * h3.next() + ping.next() * pingFall.next();
            out[i] += tone * envelope.next() * cut;
        }
    }
    return Synth::clip("coin", std::move(out), 0.7f, 0.0005, 0.03);
}

eng::AudioClipPtr SynthSounds::pour() {
    constexpr double length = 1.3;
    std::vector<float> out(Synth::frames(length));
    Synth::Noise rng(21);
    // Kibble: many tiny pings, densest a third of the way in.
    for (int placed = 0; placed < 120;) {
        // The longest ping runs 6 * 0.005 = 0.03 s, so starting at least 0.05 s before the end
        // leaves room for all of it.
        const double at = rng.uniform(0.0, length - 0.05);
        // Rejection sampling: a time is kept with a probability equal to the swell there. A
        // rejected time doesn't count towards placed, so the loop goes on until 120 pings are in.
        if (rng.uniform(0, 1) > Synth::swell(at / length, 0.3)) continue;
        addPing(out, at, rng.uniform(1800, 4200), rng.uniform(0.002, 0.005), static_cast<float>(rng.uniform(0.3, 1.0)));
        ++placed;
    }
    // The pile settling underneath.
    Synth::Filter rumble(600, 0.7);
    Synth::Noise noise(22);
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] += 0.35f * rumble.process(noise.next()).low * Synth::swell(i * Synth::kSecondsPerFrame / length, 0.3);
    return Synth::clip("pour", std::move(out), 0.6f, 0.0005, 0.05);
}

eng::AudioClipPtr SynthSounds::water() {
    constexpr double length = 1.5;
    std::vector<float> out(Synth::frames(length));
    Synth::Noise noise(31);
    Synth::Filter stream(1100, 1.2);
    Synth::Filter hiss(3000, 0.7);
    Synth::Oscillator slow(3.1), slower(5.3, 0.16);
    for (float& s : out) {
        const float x = noise.next();
        const float flow = 0.75f + 0.15f * slow.next() + 0.1f * slower.next();
        s = flow * (0.5f * stream.process(x).band + 0.12f * hiss.process(x).low);
    }
    // Bubbles: short rising chirps.
    Synth::Noise rng(32);
    for (int b = 0; b < 45; ++b) {
        const double at = rng.uniform(0.05, length - 0.2);
        const double base = rng.uniform(400, 1300);
        const double life = rng.uniform(0.025, 0.07);
        const float amp = static_cast<float>(rng.uniform(0.2, 0.6));
        double phase = 0;
        const std::size_t first = Synth::frames(at);
        Synth::Envelope envelope(0.002, life / 3);
        // The pitch rises by 120 % of the base every `life` seconds.
        double increment = base * Synth::kSecondsPerFrame;
        // One factor of seconds per frame turns Hz into cycles per frame, the other a rise per
        // second into a rise per frame. A 1000 Hz bubble with life 0.05 lasts three lives and ends
        // near 1000 + 3 * 1200 = 4600 Hz.
        const double rise = base * 1.2 / life * Synth::kSecondsPerFrame * Synth::kSecondsPerFrame;
        // The latest, longest bubble would end at about 1.3 + 0.21 = 1.51 s, past the 1.5 s
        // buffer, so the count is clamped.
        const std::size_t count = std::min(Synth::frames(life * 3), out.size() - std::min(out.size(), first));
        for (std::size_t j = 0; j < count; ++j) {
            phase += increment;
            increment += rise;
            out[first + j] += amp * Synth::sine(phase) * envelope.next();
        }
    }
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = i * Synth::kSecondsPerFrame;
        // Fades stream and bubbles together, hence after both: up over 80 ms, down over the last
        // 350 ms.
        out[i] *= static_cast<float>(std::min(1.0, t / 0.08) * std::min(1.0, (length - t) / 0.35));
    }
    return Synth::clip("water", std::move(out), 0.55f, 0.0005, 0.02);
}

eng::AudioClipPtr SynthSounds::brush() {
    constexpr double stroke = 0.28;
    const double starts[] = {0.0, 0.32, 0.64};
    const double brightness[] = {5500, 7000, 6000};
    std::vector<float> out(Synth::frames(0.95));
    Synth::Noise noise(41);
    for (int s = 0; s < 3; ++s) {
        // Fresh filters keep one stroke's ringing out of the next. Despite their names, low passes
        // what is above 1800 Hz and high what is below the stroke's brightness, leaving a band
        // between.
        Synth::Filter low(1800, 0.7);
        Synth::Filter high(brightness[s], 0.7);
        const std::size_t first = Synth::frames(starts[s]);
        const std::size_t count = std::min(Synth::frames(stroke), out.size() - std::min(out.size(), first));
        for (std::size_t j = 0; j < count; ++j) {
            const double t = j * Synth::kSecondsPerFrame;
            const float bristles = high.process(low.process(noise.next()).high).low;
            const float flutter = 0.75f + 0.25f * Synth::sine(38 * t + s * 0.3);
            out[first + j] += bristles * flutter * Synth::swell(t / stroke, 0.35);
        }
    }
    return Synth::clip("brush", std::move(out), 0.45f, 0.0005, 0.02);
}

eng::AudioClipPtr SynthSounds::bark() {
    std::vector<float> out(Synth::frames(0.32));
    Synth::Noise noise(51);
    Synth::Filter f1(650, 5), f2(1550, 7), f3(2700, 8);
    double phase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = i * Synth::kSecondsPerFrame;
        // Pitch jumps up at the start of the woof, then falls away.
        const double f0 = t < 0.025 ? 380 + 180 * (t / 0.025) : std::max(300.0, 560 * std::exp(-(t - 0.025) / 0.25));
        // The pitch rises from 380 to 560 Hz in 25 ms, then decays to the 300 Hz floor at about
        // 0.18 s. A summed phase keeps the wave unbroken as it moves.
        phase += f0 * Synth::kSecondsPerFrame;
        // The two lower resonances glide down for 0.2 s, to 480 and 1150 Hz. Retuning on every
        // 32nd sample saves work and the steps stay small.
        if (i % 32 == 0) {
            const double fall = std::min(1.0, t / 0.2);
            f1.tune(650 - 170 * fall, 5);
            f2.tune(1550 - 400 * fall, 7);
        }
        float saw = 0;
        // Keeps the top partial at or below 7000 Hz: at 560 Hz that is 12 harmonics, while at 500
        // Hz or less the cap of 14 holds. Weights of 1/k give a sawtooth-like tone.
        const int harmonics = std::min(14, static_cast<int>(7000 / f0));
        for (int k = 1; k <= harmonics; ++k) saw += Synth::sine(k * phase) / static_cast<float>(k);
        const float source = 0.6f * saw + 0.35f * noise.next();
        const float voiced = f1.process(source).band + 0.7f * f2.process(source).band + 0.25f * f3.process(source).band;
        const double envelope =
            t < 0.006 ? 0.5 - 0.5 * std::cos(Synth::kPi * t / 0.006) : (t < 0.07 ? 1.0 : std::exp(-(t - 0.07) / 0.06));
        out[i] = voiced * static_cast<float>(envelope);
    }
    return Synth::clip("bark", std::move(out), 0.8f, 0.0005, 0.03);
}

eng::AudioClipPtr SynthSounds::cheer() {
    std::vector<float> out(Synth::frames(1.2));
    struct Note {
        double start, midi, decay;
        float amp;
    };
    const Note bells[] = {{0.0, 72, 0.18, 0.7f},
                          {0.07, 76, 0.18, 0.7f},
                          {0.14, 79, 0.18, 0.7f},
                          {0.21, 84, 0.5, 1.0f},
                          {0.21, 88, 0.45, 0.45f}};
    for (const Note& n : bells) {
        const double f = Synth::hz(n.midi);
        Synth::Oscillator h1(f), h2(2 * f), h3(3 * f);
        Synth::Decay second(0.2, 0.4), third(0.1, 0.15);
        Synth::Envelope envelope(0.003, n.decay);
        for (std::size_t i = Synth::frames(n.start); i < out.size(); ++i)
            out[i] += n.amp * (h1.next() + h2.next() * second.next() + h3.next() * third.next()) * envelope.next();
    }
    // A soft major chord under the last bell.
    for (const double midi : {60.0, 64.0, 67.0}) {
        const double f = Synth::hz(midi);
        Synth::Oscillator h1(f), h3(3 * f);
        Synth::Envelope envelope(0.05, 0.45);
        for (std::size_t i = Synth::frames(0.2); i < out.size(); ++i)
            out[i] += 0.25f * (h1.next() + 0.11f * h3.next()) * envelope.next();
    }
    Synth::Noise rng(61);
    // Each sparkle lasts 6 * 0.03 = 0.18 s, so even one starting at 0.9 s ends inside the 1.2 s
    // buffer.
    for (int s = 0; s < 14; ++s) addPing(out, rng.uniform(0.2, 0.9), rng.uniform(2500, 5000), 0.03, 0.15f);
    return Synth::clip("cheer", std::move(out), 0.75f, 0.0005, 0.08);
}

eng::AudioClipPtr SynthSounds::whoosh() {
    constexpr double length = 0.65;
    std::vector<float> out(Synth::frames(length));
    Synth::Noise noise(71);
    Synth::Filter band(250, 1.8);
    Synth::Filter body(500, 0.7);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double x = i * Synth::kSecondsPerFrame / length;
        const double shape = Synth::swell(x, 0.45);
        // The centre follows the swell, from 250 Hz at shape 0 to 2500 Hz at shape 1, so
        // brightness and loudness peak together.
        if (i % 16 == 0) band.tune(250 * std::pow(10.0, shape), 1.8);
        const float n = noise.next();
        out[i] =
            (0.8f * band.process(n).band + 0.6f * body.process(n).low) * static_cast<float>(shape * std::sqrt(shape));
    }
    return Synth::clip("whoosh", std::move(out), 0.55f, 0.0005, 0.02);
}

} // namespace game
