#pragma once
#include "engine/audio/AudioClip.hpp"
#include "game/minigames/breaker/BallHitReceiver.hpp"

namespace game::breaker {

// A bounce sound that slows down with the game in slow motion.
class PlaySoundOnHit_Simple : public eng::Clonable<PlaySoundOnHit_Simple, BallHitReceiver> {
public:
    eng::AudioClipPtr Sound;

    void OnBallHit(Ball& ball, const eng::Contact2D& contact) override;
};

} // namespace game::breaker
