/*
 * Starts the music loop on this object's audio source, adding one if needed, and ties its pitch to
 * the time scale.
 */
#include "game/minigames/breaker/PlayMusic.hpp"

#include "engine/audio/AudioSource.hpp"
#include "engine/core/World.hpp"

namespace game::breaker {

void PlayMusic::onStart() {
    auto* source = getComponent<eng::AudioSource>();
    if (!source) source = &object().addComponent<eng::AudioSource>();
    source->clip = BackgroundMusic;
    source->loop = true;
    if (BackgroundMusic) source->play();
}

void PlayMusic::onUpdate() {
    // Read each frame, so the pitch follows the slow-motion ramps.
    if (auto* source = getComponent<eng::AudioSource>()) source->pitch = world().time().timeScale();
}

} // namespace game::breaker
