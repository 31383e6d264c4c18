#pragma once
#include "engine/audio/AudioClip.hpp"

namespace game {

// The game's sound effects, synthesised: short, soft-edged, mono at 48 kHz.
class SynthSounds {
public:
    static eng::AudioClipPtr click();  // a button press: a small wooden "tock"
    static eng::AudioClipPtr coin();   // a two-note chime
    static eng::AudioClipPtr pour();   // dry food pattering into a bowl
    static eng::AudioClipPtr water();  // water running, with bubbles
    static eng::AudioClipPtr brush();  // three brush strokes
    static eng::AudioClipPtr bark();   // one friendly woof
    static eng::AudioClipPtr cheer();  // a bright rising "ta-da"
    static eng::AudioClipPtr whoosh(); // air swept past
};

} // namespace game
