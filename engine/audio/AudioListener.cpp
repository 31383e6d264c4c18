/*
 * Forwards the listener volume to the mixer of the given world, or of the current world when none
 * is passed, keeping no state itself.
 */
#include "engine/audio/AudioListener.hpp"

#include "engine/audio/AudioMixer.hpp"
#include "engine/core/World.hpp"

namespace eng {

float AudioListener::volume(World& world) { return AudioMixer::of(world).listenerVolume(); }
void AudioListener::setVolume(World& world, float volume) { AudioMixer::of(world).setListenerVolume(volume); }
float AudioListener::volume() { return volume(World::current()); }
void AudioListener::setVolume(float volume) { setVolume(World::current(), volume); }

} // namespace eng
