#pragma once
#include "engine/audio/AudioClip.hpp"

namespace game {

// The memory game's own sounds, synthesised like the rest of the game's effects.
struct MemorySounds {
    static eng::AudioClipPtr deal();   // a card sliding onto the felt
    static eng::AudioClipPtr flip();   // a card snapped over
    static eng::AudioClipPtr pair();   // two bright rising notes
    static eng::AudioClipPtr noPair(); // a soft low "bonk"
};

} // namespace game
