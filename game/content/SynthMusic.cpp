/*
 * Renders two looping pieces of music from notes written out in code. Small instrument functions
 * return mono tracks, which are mixed into an interleaved stereo buffer at beat positions, and
 * finishing the loop turns that buffer into a clip. Mixing adds to what is already there, so parts
 * can be laid down in any order, but finishing must come last. Recurring notes come from a cache,
 * while bass and pad notes share a scratch buffer that has to be mixed before it is filled again.
 */
#include "game/content/SynthMusic.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <vector>

#include "game/content/Synth.hpp"

namespace game {

namespace {

using Track = std::vector<float>;

// A stereo loop being written. Notes that ring past the end wrap round to the start, so the
// loop point is seamless by construction.
class Loop {
public:
    // Each member is computed from the one before, so their declaration order matters. At 120
    // beats a minute a beat is 0.5 s and 32 beats make 16 s; the buffer holds two floats for each
    // frame.
    Loop(double bpm, int beats)
        : beatSeconds_(60.0 / bpm), frames_(Synth::frames(beatSeconds_ * beats)), data_(frames_ * 2) {}

    double beatSeconds() const { return beatSeconds_; }

    // Adds a rendered note at `beat`, scaled by `gain` and panned 0 (left) .. 1 (right).
    void mix(double beat, const Track& note, float gain, double pan) {
        // Equal-power panning: the squares of the two gains have the same sum at every position.
        // The root of two makes the centre neutral, so pan 0.5 gives 1.0 on both sides and pan 0
        // gives about 1.41 left and nothing right.
        const float toLeft = gain * static_cast<float>(std::cos(pan * Synth::kPi / 2) * std::sqrt(2.0));
        const float toRight = gain * static_cast<float>(std::sin(pan * Synth::kPi / 2) * std::sqrt(2.0));
        const std::size_t start = Synth::frames(beat * beatSeconds_) % frames_;
        // A note longer than the loop is cut to one loop length, so the wrapped part ends at or
        // before the place where the note began.
        const std::size_t count = std::min(frames_, note.size());
        // A 1.2 s note starting at beat 31 of a 16 s loop begins at 15.5 s: 0.5 s goes at the end
        // and the other 0.7 s at the start.
        const std::size_t beforeEnd = std::min(count, frames_ - start);
        addRun(start, note.data(), beforeEnd, toLeft, toRight);
        addRun(0, note.data() + beforeEnd, count - beforeEnd, toLeft, toRight);
    }

    eng::AudioClipPtr finish(const char* name, float peak) {
        // The level is set here because overlapping notes add up with no limit while mixing. The
        // samples are then moved out, so a loop can be finished once.
        Synth::normalize(data_, peak);
        // Music is long: 16-bit samples halve what it keeps (9 MB to 4.6 for the menu's song).
        return eng::AudioClip::create(name, std::move(data_), 2, Synth::kRate, eng::AudioClip::Storage::Pcm16);
    }

private:
    // Positions and counts are in mono frames; doubling the index finds the left sample, with the
    // right one next to it.
    void addRun(std::size_t at, const float* note, std::size_t count, float toLeft, float toRight) {
        float* out = data_.data() + 2 * at;
        for (std::size_t j = 0; j < count; ++j) {
            out[2 * j] += note[j] * toLeft;
            out[2 * j + 1] += note[j] * toRight;
        }
    }

    double beatSeconds_;
    std::size_t frames_;
    std::vector<float> data_;
};

// ---- instruments: each renders one note at full velocity, mono. The longer ones render into
// a buffer the caller reuses, so a loop touches little fresh memory.

// A soft electric piano: two-operator FM whose brightness dies away quickly.
Track piano(int midi, double held) {
    const double f = Synth::hz(midi);
    Track out(Synth::frames(held + 0.12));
    // The modulator runs at the note's own frequency, which keeps the added overtones at whole
    // multiples of it.
    Synth::Oscillator modulator(f);
    Synth::Decay brightness(0.25, 1.2 / (2 * Synth::kPi));
    Synth::Envelope envelope(0.003, 0.7);
    // Phase is counted in cycles rather than radians, which is why the modulation depths are
    // divided by two pi.
    const double cycles = f * Synth::kSecondsPerFrame;
    for (std::size_t i = 0; i < out.size(); ++i) {
        // The constant part remains after the decaying part has gone, so the tone does not fade to
        // a bare sine.
        const double index = brightness.next() + 0.15 / (2 * Synth::kPi);
        out[i] = Synth::sine(static_cast<double>(i) * cycles + index * modulator.next()) * envelope.next();
    }
    // The release starts when the key is let go and fills the extra 0.12 s, reaching the end of
    // the buffer. A stab of 0.4 beats at 120 beats a minute is held for 0.2 s in a 0.32 s track.
    Synth::applyRelease(out.data(), out.size(), Synth::frames(held), Synth::frames(0.12));
    return out;
}

// Returns the caller's own buffer, so the result lasts until that buffer is next filled. Clearing
// it first matters because the sines are added to what it holds.
const Track& bass(Track& out, int midi, double held) {
    const double f = Synth::hz(midi);
    out.assign(Synth::frames(held + 0.08), 0.0f);
    Synth::addSine(out.data(), out.size(), f, 1.0f, 0.6);
    Synth::addSine(out.data(), out.size(), 2 * f, 0.3f, 0.6);
    Synth::addSine(out.data(), out.size(), 3 * f, 0.1f, 0.6);
    Synth::applyRise(out.data(), out.size(), Synth::frames(0.006));
    Synth::applyRelease(out.data(), out.size(), Synth::frames(held), Synth::frames(0.08));
    return out;
}

Track marimba(int midi) {
    const double f = Synth::hz(midi);
    Track out(Synth::frames(1.2));
    Synth::addSine(out.data(), out.size(), f, 1.0f, 0.28);
    Synth::addSine(out.data(), out.size(), 2 * f, 0.1f, 0.28);
    Synth::addSine(out.data(), out.size(), 4 * f, 0.3f, Synth::combined(0.28, 0.04));
    Synth::applyRise(out.data(), out.size(), Synth::frames(0.002));
    return out;
}

Track musicBox(int midi) {
    const double f = Synth::hz(midi);
    Track out(Synth::frames(1.6));
    Synth::addSine(out.data(), out.size(), f, 1.0f, 0.6);
    Synth::addSine(out.data(), out.size(), 2 * f, 0.25f, Synth::combined(0.6, 0.4));
    Synth::addSine(out.data(), out.size(), 3 * f, 0.12f, Synth::combined(0.6, 0.15));
    Synth::applyRise(out.data(), out.size(), Synth::frames(0.002));
    // The fade covers the last 0.3 s of the 1.6 s buffer, so the note does not stop with a click.
    Synth::applyRelease(out.data(), out.size(), Synth::frames(1.3), Synth::frames(0.3));
    return out;
}

// Pad notes held together, summed into one buffer.
const Track& pad(Track& out, const std::vector<int>& midis, double held) {
    // The tail outlasts the held time, so one chord fades while the next rises. Four beats at 80 a
    // minute are held for 3 s in a 4 s buffer.
    constexpr double fade = 1.0;
    out.assign(Synth::frames(held + fade), 0.0f);
    for (int midi : midis) {
        const double f = Synth::hz(midi);
        // Two copies tuned slightly apart drift in and out of phase, about 1.2 times a second for
        // middle C. The infinite decay time on the second means no decay; it is spelled out to
        // reach the starting phase after it.
        Synth::addSine(out.data(), out.size(), f * 1.0023, 0.5f);
        Synth::addSine(out.data(), out.size(), f * 0.9977, 0.5f, HUGE_VAL, 0.25);
        Synth::addSine(out.data(), out.size(), 2 * f, 0.15f);
    }
    Synth::applyRise(out.data(), out.size(), Synth::frames(0.6));
    Synth::applyRelease(out.data(), out.size(), Synth::frames(held), Synth::frames(fade), true);
    return out;
}

Track kick() {
    Track out(Synth::frames(0.4));
    Synth::Decay sweep(0.03, 110);
    Synth::Envelope envelope(0.001, 0.11);
    double phase = 0;
    for (float& s : out) {
        // Phase is summed frame by frame because the pitch is changing; working it out from time
        // and the current pitch would bend the sweep. The pitch settles at 48 Hz.
        phase += (48 + sweep.next()) * Synth::kSecondsPerFrame;
        s = Synth::sine(phase) * envelope.next();
    }
    return out;
}

Track snare() {
    Track out(Synth::frames(0.3));
    // A fixed seed gives the same noise on each run, as the other noise instruments also do.
    Synth::Noise noise(81);
    Synth::Filter band(1800, 0.9);
    Synth::Oscillator body(190);
    Synth::Envelope rattle(0.001, 0.05), thump(0.001, 0.035);
    for (float& s : out) s = band.process(noise.next()).band * rattle.next() + 0.5f * body.next() * thump.next();
    return out;
}

Track hat() {
    Track out(Synth::frames(0.08));
    Synth::Noise noise(82);
    Synth::Filter high(7000, 0.7);
    Synth::Envelope envelope(0.0005, 0.014);
    for (float& s : out) s = high.process(noise.next()).high * envelope.next();
    return out;
}

Track shaker() {
    Track out(Synth::frames(0.09));
    Synth::Noise noise(83);
    Synth::Filter high(5000, 0.7);
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = high.process(noise.next()).high * Synth::swell(static_cast<double>(i) / out.size(), 0.3);
    return out;
}

// Notes that recur (chord stabs, melody and arpeggio notes, drums) are rendered once each.
class Notes {
public:
    // Calls `make` only when the key is new. The key must therefore cover everything that changes
    // the sound, or a note would get another's track. Map entries do not move when others are
    // added, so a returned reference stays good for as long as this object lives.
    template <class Make>
    const Track& get(int instrument, int midi, double held, Make&& make) {
        // Length is rounded to thousandths so that it compares exactly: 0.4 becomes 400.
        const auto key = std::make_tuple(instrument, midi, std::lround(held * 1000));
        auto it = notes_.find(key);
        if (it == notes_.end()) it = notes_.emplace(key, make()).first;
        return it->second;
    }

private:
    std::map<std::tuple<int, int, long>, Track> notes_;
};

// These values only keep the instruments' cache keys apart.
enum Instrument { kPiano, kMarimba, kMusicBox, kKick, kSnare, kHat, kShaker };

struct Chord {
    int root; // bass note
    std::vector<int> notes;
};

} // namespace

eng::AudioClipPtr SynthMusic::house() {
    Loop loop(120, 32);
    Notes notes;
    const double beat = loop.beatSeconds();
    // The cache is given the length in beats and the renderer in seconds; the tempo is fixed
    // within a loop, so beats identify the note just as well.
    auto playPiano = [&](double at, double beats, int midi, float gain) {
        loop.mix(at, notes.get(kPiano, midi, beats, [&] { return piano(midi, beats * beat); }), gain, 0.4);
    };
    // Safe to share between bass notes because each is mixed into the loop before the next one
    // overwrites it.
    Track scratch;
    auto playBass = [&](double at, double beats, int midi, float gain) {
        loop.mix(at, bass(scratch, midi, beats * beat), gain, 0.5);
    };

    const Chord C{48, {60, 64, 67}}, G{43, {59, 62, 67}}, Am{45, {57, 60, 64}}, F{41, {57, 60, 65}};
    const Chord* bars[8] = {&C, &G, &Am, &F, &C, &G, &F, &G};
    for (int bar = 0; bar < 8; ++bar) {
        const double b = bar * 4.0;
        const Chord& chord = *bars[bar];
        for (int note : chord.notes) {
            // The chords use seven different pitches and two lengths, so 14 rendered tracks serve
            // all 72 stabs.
            playPiano(b, 1.5, note, 0.22f);
            playPiano(b + 1.5, 0.4, note, 0.16f);
            playPiano(b + 3.5, 0.4, note, 0.16f);
        }
        const int r = chord.root;
        playBass(b, 1.0, r, 0.5f);
        playBass(b + 1.5, 0.5, r, 0.45f);
        // Seven semitones up is the fifth and twelve the octave: for root 48 the bass moves to 55,
        // 60 and back to 55.
        playBass(b + 2, 1.0, r + 7, 0.5f);
        playBass(b + 3, 0.5, r + 12, 0.4f);
        playBass(b + 3.5, 0.5, r + 7, 0.45f);
    }
    struct Step {
        // Counted from the start of the loop, not of the bar.
        double beat;
        int midi;
    };
    const Step melody[] = {
        {0, 76},  {1, 79},    {1.5, 81},  {2, 79},  {3, 76},    {3.5, 74},  // C
        {4, 74},  {5, 79},    {5.5, 74},  {6, 71},  {7.5, 74},              // G
        {8, 72},  {9, 76},    {9.5, 81},  {10, 84}, {11, 81},               // Am
        {12, 77}, {13, 81},   {13.5, 77}, {14, 72}, {15.5, 74},             // F
        {16, 76}, {17, 79},   {17.5, 81}, {18, 84}, {19, 86},   {19.5, 84}, // C
        {20, 83}, {21, 79},   {21.5, 74}, {22, 79}, {23.5, 81},             // G
        {24, 81}, {25, 77},   {25.5, 81}, {26, 84}, {27, 81},   {27.5, 77}, // F
        {28, 79}, {29.5, 74}, {30, 71},   {31, 74},                         // G, back to the top
    };
    for (const Step& s : melody)
        loop.mix(s.beat, notes.get(kMarimba, s.midi, 0, [&] { return marimba(s.midi); }), 0.45f, 0.6);

    // Drums have no pitch or length to tell apart, hence the zeros. All three references are held
    // at once, which the cache allows.
    const Track& kickNote = notes.get(kKick, 0, 0, kick);
    const Track& snareNote = notes.get(kSnare, 0, 0, snare);
    const Track& hatNote = notes.get(kHat, 0, 0, hat);
    for (int bar = 0; bar < 8; ++bar) {
        const double b = bar * 4.0;
        loop.mix(b, kickNote, 0.6f, 0.5);
        loop.mix(b + 2, kickNote, 0.55f, 0.5);
        loop.mix(b + 1, snareNote, 0.25f, 0.45);
        loop.mix(b + 3, snareNote, 0.25f, 0.45);
        // One extra, softer snare on the last half beat leads back to the top of the loop.
        if (bar == 7) loop.mix(b + 3.5, snareNote, 0.18f, 0.45);
        for (int e = 0; e < 8; ++e) loop.mix(b + e * 0.5, hatNote, e % 2 ? 0.13f : 0.09f, 0.65);
    }
    return loop.finish("music_house", 0.6f);
}

eng::AudioClipPtr SynthMusic::menu() {
    Loop loop(80, 32);
    Notes notes;
    const double beat = loop.beatSeconds();
    Track scratch;
    // A chord's pad in two halves, one leaning left and one right.
    auto playPad = [&](double at, double beats, const Chord& chord) {
        std::vector<int> halves[2];
        // Alternate notes go to alternate sides: 60 and 67 of the first chord lean left, 64 and 71
        // right.
        for (std::size_t i = 0; i < chord.notes.size(); ++i) halves[i % 2].push_back(chord.notes[i]);
        // This half has to be mixed before the next line refills the scratch buffer.
        loop.mix(at, pad(scratch, halves[0], beats * beat), 0.1f, 0.35);
        loop.mix(at, pad(scratch, halves[1], beats * beat), 0.1f, 0.65);
    };
    auto playBass = [&](double at, double beats, int midi, float gain) {
        loop.mix(at, bass(scratch, midi, beats * beat), gain, 0.5);
    };

    // Each chord needs four notes in rising order, because the arpeggio picks them by index up to
    // 3.
    const Chord Cmaj7{48, {60, 64, 67, 71}}, Am7{45, {57, 60, 64, 67}}, Fmaj7{41, {53, 57, 60, 64}},
        G6{43, {55, 59, 62, 64}}, Em7{40, {52, 55, 59, 62}}, Gsus{43, {55, 60, 62, 67}}, G{43, {55, 59, 62, 67}};
    const Chord* bars[8] = {&Cmaj7, &Am7, &Fmaj7, &G6, &Cmaj7, &Em7, &Fmaj7, &Gsus};
    // With the octave added below, the first chord plays 72, 76, 79, 83, 79, 76, 79, 83.
    const int arpeggio[8] = {0, 1, 2, 3, 2, 1, 2, 3};
    const Track& shakerNote = notes.get(kShaker, 0, 0, shaker);
    for (int bar = 0; bar < 8; ++bar) {
        const double b = bar * 4.0;
        // The last bar turns from the suspended chord to plain G halfway through.
        const bool turn = bar == 7;
        const Chord& first = *bars[bar];
        playPad(b, turn ? 2.0 : 4.0, first);
        if (turn) playPad(b + 2, 2.0, G);
        // Both chords of the last bar have root 43, so the bass can ignore the turn.
        playBass(b, 3.5, first.root, 0.35f);
        playBass(b + 2.5, 1.0, first.root + 7, 0.2f);
        for (int e = 0; e < 8; ++e) {
            // In the last bar the fourth eighth is still 67 of the suspended chord, and the fifth
            // is 62 of plain G, both raised an octave.
            const Chord& now = turn && e >= 4 ? G : first;
            const int midi = now.notes[static_cast<std::size_t>(arpeggio[e])] + 12;
            loop.mix(b + e * 0.5, notes.get(kMusicBox, midi, 0, [&] { return musicBox(midi); }), e == 0 ? 0.2f : 0.15f,
                     e % 2 ? 0.6 : 0.45);
        }
        for (int q = 0; q < 4; ++q) loop.mix(b + q + 0.5, shakerNote, 0.05f, 0.6);
    }
    return loop.finish("music_menu", 0.6f);
}

} // namespace game
