#pragma once
#include "engine/audio/AudioClip.hpp"

namespace game {

// The game's music: short stereo loops whose last sample runs straight into the first.
class SynthMusic {
public:
    // Cheerful, for the house: eight bars at 120 beats a minute with chords, bass, marimba and soft drums.
    static eng::AudioClipPtr house();
    // Calm, for the menus: eight bars at 80 beats a minute of pads, a music-box arpeggio and bass.
    static eng::AudioClipPtr menu();
};

} // namespace game
