/*
 * Plays the hit sound with the current time scale as its pitch.
 */
#include "game/minigames/breaker/PlaySoundOnHit_Simple.hpp"

#include "engine/audio/AudioSource.hpp"
#include "engine/core/World.hpp"

namespace game::breaker {

void PlaySoundOnHit_Simple::OnBallHit(Ball&, const eng::Contact2D&) {
    auto* source = getComponent<eng::AudioSource>();
    // The added source stays on the object, so later hits find it.
    if (!source) source = &object().addComponent<eng::AudioSource>();
    source->pitch = world().time().timeScale();
    if (Sound) source->playOneShot(Sound);
}

} // namespace game::breaker
