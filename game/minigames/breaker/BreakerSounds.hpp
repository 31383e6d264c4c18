#pragma once
#include "engine/audio/AudioClip.hpp"

namespace game::breaker {

// The brick breaker's own sounds, synthesised like the rest of the game's effects.
struct BreakerSounds {
    static eng::AudioClipPtr blockHit(); // a bright glassy "tink", pitched up along a rally
    static eng::AudioClipPtr bounce();   // the paddle's soft rubber "bop"
    static eng::AudioClipPtr start();    // three quick rising notes
    static eng::AudioClipPtr failed();   // a falling slide
    static eng::AudioClipPtr powerUp();  // a sparkling upward sweep
};

} // namespace game::breaker
