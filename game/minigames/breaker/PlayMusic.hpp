#pragma once
#include "engine/audio/AudioClip.hpp"
#include "engine/core/Component.hpp"

namespace game::breaker {

// The background loop, played at the speed of the game (slow motion drops its pitch).
class PlayMusic : public eng::Clonable<PlayMusic> {
public:
    eng::AudioClipPtr BackgroundMusic;

    void onStart() override;
    void onUpdate() override;
};

} // namespace game::breaker
