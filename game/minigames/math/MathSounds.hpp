#pragma once
#include "engine/audio/AudioClip.hpp"

namespace game {

// The math quiz's own sounds, synthesised like the rest of the game's effects.
struct MathSounds {
    static eng::AudioClipPtr tick();     // a dry clock tick
    static eng::AudioClipPtr wrong();    // a short falling buzz
    static eng::AudioClipPtr levelUp();  // three rising notes
    static eng::AudioClipPtr gameOver(); // a slow falling phrase
};

} // namespace game
