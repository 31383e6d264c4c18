/*
 * Turns written song sheets into playable songs, each a chart of timed notes with a matching mono
 * track. The lead text is parsed into the chart first, and the guitar is then rendered from that
 * chart, so what is heard and what is charted cannot drift apart. Drums, bass and pad are added
 * from the bar count and chord list. Positions stay in beats until they are multiplied by the
 * length of a beat in seconds.
 */
#include "game/content/SynthSongs.hpp"

#include <array>
#include <cmath>

#include "game/content/Synth.hpp"
#include "game/content/SynthInstruments.hpp"

namespace game {

namespace {

// A written song: the lead line one bar (eight eighth notes) a string, a chord a bar.
// Lead: '0'..'4' starts a note on that string, '-' holds the one before, '.' rests.
struct Sheet {
    const char* name;
    const char* band;
    float bpm;
    std::array<double, 5> scale; // midi note of each string
    // Each string needs at least eight characters, since eight are read without checking its
    // length.
    std::vector<const char*> lead;
    std::vector<std::array<int, 3>> chords; // midi notes of the chord of each lead bar
    // Bars before the lead enters; they shift the whole chart and must not be negative.
    int introBars;
};

constexpr float kHeldFrom = 1.5f; // beats: shorter notes are taps

// Walks the lead text in time order, so the chart comes out sorted by beat. With two intro bars,
// "3-----.." in the fourth lead bar gives a note at beat 20 on string 3, held for six eighths, or
// 3 beats.
std::vector<SynthSongs::ChartNote> chartOf(const Sheet& sheet) {
    std::vector<SynthSongs::ChartNote> chart;
    for (std::size_t bar = 0; bar < sheet.lead.size(); ++bar) {
        const float barBeat = static_cast<float>((static_cast<std::size_t>(sheet.introBars) + bar) * 4);
        for (int e = 0; e < 8; ++e) {
            const char c = sheet.lead[bar][e];
            if (c < '0' || c > '4') continue;
            // Counted in eighths, including the one that starts the note.
            int held = 1;
            // A hold may run over into the next bar.
            for (std::size_t b = bar, k = static_cast<std::size_t>(e + 1);; ++k) {
                // Checked before reading, so a note on the last eighth goes straight to the next
                // bar, and a hold at the end of the song stops there.
                if (k == 8) {
                    k = 0;
                    if (++b == sheet.lead.size()) break;
                }
                if (sheet.lead[b][k] != '-') break;
                ++held;
            }
            const float beats = 0.5f * static_cast<float>(held);
            // A length of 0 marks a tap: "2-" lasts one beat, under the limit, so its written
            // length is dropped.
            chart.push_back({barBeat + 0.5f * static_cast<float>(e), c - '0', beats >= kHeldFrom ? beats : 0});
        }
    }
    return chart;
}

void addAt(std::vector<float>& out, const std::vector<float>& sound, double start, float amp) {
    const std::size_t first = Synth::frames(start);
    // Whatever would ring past the end of the track is cut off; nothing wraps round.
    for (std::size_t i = 0; i < sound.size() && first + i < out.size(); ++i) out[first + i] += amp * sound[i];
}

std::vector<float> samplesOf(const eng::AudioClipPtr& clip) {
    const auto s = clip->samples();
    return {s.begin(), s.end()};
}

std::vector<float> kickDrum() {
    std::vector<float> out(Synth::frames(0.3));
    double phase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) * Synth::kSecondsPerFrame;
        // The pitch falls from 138 Hz towards 48, passing about 81 after 0.03 s. Summing the phase
        // keeps the wave continuous as it drops.
        phase += (48 + 90 * std::exp(-t / 0.03)) * Synth::kSecondsPerFrame;
        out[i] = Synth::sine(phase) * Synth::attackDecay(t, 0.001, 0.09);
    }
    return out;
}

std::vector<float> noiseHit(double seconds, double cutoff, double decay, std::uint32_t seed) {
    std::vector<float> out(Synth::frames(seconds));
    Synth::Noise noise(seed);
    Synth::Filter filter(cutoff, 0.9);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) * Synth::kSecondsPerFrame;
        const auto f = filter.process(noise.next());
        // The cutoff also chooses the character: 1800 takes the band output for the snare, 8000
        // the high output for the hat.
        out[i] = (cutoff > 4000 ? f.high : f.band) * Synth::attackDecay(t, 0.0005, decay);
    }
    return out;
}

std::vector<float> bassNote(double midi, double seconds) {
    std::vector<float> out(Synth::frames(seconds), 0.0f);
    const double f = Synth::hz(midi);
    Synth::addSine(out.data(), out.size(), f, 1.0f, 0.35);
    Synth::addSine(out.data(), out.size(), 2 * f, 0.35f, 0.18);
    Synth::applyRise(out.data(), out.size(), Synth::frames(0.004));
    // The release ends exactly with the buffer. The note must last at least 0.05 s, or the
    // unsigned subtraction would wrap.
    Synth::applyRelease(out.data(), out.size(), out.size() - Synth::frames(0.05), Synth::frames(0.05));
    return out;
}

SynthSongs::Song render(const Sheet& sheet) {
    // The track starts as null and is filled in at the end; the chart must exist first because the
    // guitar part reads it.
    SynthSongs::Song song{sheet.name, sheet.band, sheet.bpm, chartOf(sheet), nullptr};
    const double beat = 60.0 / sheet.bpm;
    const std::size_t bars = static_cast<std::size_t>(sheet.introBars) + sheet.lead.size() + 1; // one to ring out
    // Two intro bars, 16 lead bars and the spare one make 76 beats, about 39.3 s at 116 beats a
    // minute, plus one more second.
    std::vector<float> out(Synth::frames(static_cast<double>(bars * 4) * beat + 1.0), 0.0f);

    // Lead guitar: exactly the chart's notes.
    for (const auto& n : song.chart) {
        // Taps carry no length, so they are sounded as half a beat. The extra 0.8 s lets the
        // string ring on after the hold.
        const double held = n.length > 0 ? n.length : 0.5;
        const auto pluck = samplesOf(
            SynthInstruments::guitar(Synth::hz(sheet.scale[static_cast<std::size_t>(n.string)]), held * beat + 0.8));
        addAt(out, pluck, n.beat * beat, 0.55f);
    }
    // Drums from the first bar, bass and chords with the lead (the chord of the bar before the
    // lead begins in the intro).
    const auto kickHit = kickDrum();
    const auto snare = noiseHit(0.2, 1800, 0.06, 5);
    const auto hat = noiseHit(0.06, 8000, 0.012, 9);
    // Leaves out the last bar, where earlier notes die away.
    for (std::size_t bar = 0; bar < bars - 1; ++bar) {
        const double start = static_cast<double>(bar * 4) * beat;
        for (int b = 0; b < 4; ++b) addAt(out, b % 2 ? snare : kickHit, start + b * beat, b % 2 ? 0.35f : 0.7f);
        for (int e = 0; e < 8; ++e) addAt(out, hat, start + e * beat / 2, e % 2 ? 0.12f : 0.2f);
        // With two intro bars, bars 0, 1 and 2 all map to lead bar 0, and bar 3 to lead bar 1.
        const std::size_t leadBar =
            bar < static_cast<std::size_t>(sheet.introBars) ? 0 : bar - static_cast<std::size_t>(sheet.introBars);
        // If there are fewer chords than bars the last one repeats, but the list must hold at
        // least one.
        const auto& chord = sheet.chords[std::min(leadBar, sheet.chords.size() - 1)];
        // Two half-bar notes, an octave below the chord's first note: 55 becomes 43.
        for (int b = 0; b < 4; b += 2) addAt(out, bassNote(chord[0] - 12, 2 * beat), start + b * beat, 0.5f);
        if (bar < static_cast<std::size_t>(sheet.introBars)) continue;
        for (int note : chord) {
            // A soft organ-like pad under the lead.
            std::vector<float> pad(Synth::frames(4 * beat), 0.0f);
            Synth::addSine(pad.data(), pad.size(), Synth::hz(note), 1.0f);
            Synth::addSine(pad.data(), pad.size(), 2 * Synth::hz(note), 0.3f);
            Synth::applyRise(pad.data(), pad.size(), Synth::frames(0.15));
            Synth::applyRelease(pad.data(), pad.size(), pad.size() - Synth::frames(0.2), Synth::frames(0.2));
            addAt(out, pad, start, 0.05f);
        }
    }
    // Done once all parts are in, because their sum is not bounded by the separate gains.
    Synth::normalize(out, 0.85f);
    Synth::fadeEdges(out, 1, 0.001, 0.5);
    song.track = eng::AudioClip::create(sheet.name, std::move(out), 1, Synth::kRate);
    return song;
}

} // namespace

SynthSongs::Song SynthSongs::puppyParade() {
    // G major pentatonic: G4 A4 B4 D5 E5. Chords G, Em, C, D.
    constexpr std::array<int, 3> G{55, 59, 62}, Em{52, 55, 59}, C{48, 52, 55}, D{50, 54, 57};
    // The opening "0.1.2.3." is four taps climbing 67, 69, 71, 74. They start at beat 8, after the
    // two intro bars, about 4.1 s in.
    const Sheet sheet{"Puppy Parade",
                      "The Good Boys",
                      116,
                      {67, 69, 71, 74, 76},
                      {"0.1.2.3.", "2-1-0...", "1.2.3.4.", "3-----..", "0.1.2.3.", "4-3-2...", "1.2.1.0.", "0-----..",
                       "2.2.3.2.", "1.1.2.1.", "0.2.3.4.", "4---3---", "2.3.4.3.", "2.1.0.1.", "2-1-0-1-", "0-------"},
                      {G, Em, C, D, G, Em, D, G, C, D, G, Em, C, D, G, G},
                      2};
    return render(sheet);
}

SynthSongs::Song SynthSongs::moonlightFetch() {
    // A minor pentatonic: A3 C4 D4 E4 G4. Chords Am, F, C, G.
    constexpr std::array<int, 3> Am{57, 60, 64}, F{53, 57, 60}, C{48, 52, 55}, G{55, 59, 62};
    // The final "0-------" starts at beat 68 and is held for four beats, up to the start of the
    // ring-out bar.
    const Sheet sheet{"Moonlight Fetch",
                      "Tails & Whiskers",
                      92,
                      {57, 60, 62, 64, 67},
                      {"0..1.2..", "3-2-1...", "0..1.2.3", "4-------", "3..2.1..", "2-1-0...", "1..2.3.2", "0-------",
                       "4.3.4.3.", "2.1.2.3.", "4.4.3.2.", "3---2---", "1.2.3.4.", "3.2.1.2.", "1-0-1-2-", "0-------"},
                      {Am, F, C, G, Am, F, G, Am, F, G, C, Am, F, G, Am, Am},
                      2};
    return render(sheet);
}

} // namespace game
