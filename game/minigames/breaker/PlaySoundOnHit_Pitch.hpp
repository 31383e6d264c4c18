#pragma once
#include "engine/audio/AudioClip.hpp"
#include "game/minigames/breaker/BallHitReceiver.hpp"

namespace game::breaker {

// Each hit sounds a step higher than the last, and starts low again past MaxPitch. The pitch
// is shared by every block, so a rally climbs a scale.
class PlaySoundOnHit_Pitch : public eng::Clonable<PlaySoundOnHit_Pitch, BallHitReceiver> {
public:
    static float pitch;

    eng::AudioClipPtr Sound;
    float PitchStep = 0.05f;
    float MaxPitch = 1.3f;

    // The shared pitch after one more hit.
    static float NextPitch(float current, float step, float max);

    void OnBallHit(Ball& ball, const eng::Contact2D& contact) override;
};

} // namespace game::breaker
