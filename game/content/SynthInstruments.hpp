#pragma once
#include "engine/audio/AudioClip.hpp"

namespace game {

// One sampled note per instrument, for keyboards that pitch-shift a single sample over every key.
// Each note is pitched so that the keyboard's semitone offset lands every key in tune.
class SynthInstruments {
public:
    // Pitches of the sampled notes, in hertz.
    static constexpr double kPianoHz = 392.00;   // G4
    static constexpr double kHarpHz = 220.00;    // A3
    static constexpr double kMarimbaHz = 369.99; // F#4

    // A grand piano note: hammer thump, slightly stretched partials, two-stage decay.
    static eng::AudioClipPtr piano();
    // A plucked harp string (a damped delay line), bright at the start and mellow as it rings.
    static eng::AudioClipPtr harp();
    // A marimba bar: a wooden mallet knock on the tuned 1 : 4 : 10 partials of a bar.
    static eng::AudioClipPtr marimba();
    // A guitar string for the rhythm game (a damped delay line with a pick noise), at `hz`.
    static eng::AudioClipPtr guitar(double hz, double seconds);
};

} // namespace game
