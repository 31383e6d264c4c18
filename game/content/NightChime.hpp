#pragma once
#include "engine/audio/AudioClip.hpp"

namespace game {

// The sound of night falling: four soft music-box notes going down, made at start-up.
class NightChime {
public:
    static eng::AudioClipPtr clip();
};

} // namespace game
