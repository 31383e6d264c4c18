/*
 * Plays the hit sound at a static pitch that each hit moves one step on.
 */
#include "game/minigames/breaker/PlaySoundOnHit_Pitch.hpp"

#include "engine/audio/AudioSource.hpp"
#include "engine/core/Object.hpp"

namespace game::breaker {

float PlaySoundOnHit_Pitch::pitch = 1;

float PlaySoundOnHit_Pitch::NextPitch(float current, float step, float max) {
    const float next = current + step;
    // Past the top it restarts at 1 and drops the excess: 1.28 + 0.05 = 1.33 exceeds 1.3.
    return next > max ? 1.0f : next;
}

void PlaySoundOnHit_Pitch::OnBallHit(Ball&, const eng::Contact2D&) {
    pitch = NextPitch(pitch, PitchStep, MaxPitch);
    auto* source = getComponent<eng::AudioSource>();
    if (!source) source = &object().addComponent<eng::AudioSource>();
    source->pitch = pitch;
    if (Sound) source->playOneShot(Sound);
}

} // namespace game::breaker
