/*
 * Forwards playback calls to the world's mixer, which holds the playing state; the source keeps
 * its settings and a cached mixer pointer. Calls that can begin something use mixer(), which adds
 * the mixer if needed, while the rest use existingMixer() and do nothing, or report silence,
 * without one.
 */
#include "engine/audio/AudioSource.hpp"

#include "engine/audio/AudioMixer.hpp"
#include "engine/core/World.hpp"

namespace eng {

// Copies settings only: what is playing stays with the original.
AudioSource::AudioSource(const AudioSource& other)
    : Clonable<AudioSource>(other), clip(other.clip), volume(other.volume), pitch(other.pitch), loop(other.loop),
      ignoreListenerVolume(other.ignoreListenerVolume), playOnAwake(other.playOnAwake) {}

AudioMixer& AudioSource::mixer() const {
    if (!mixer_) mixer_ = &AudioMixer::of(world());
    return *mixer_;
}

AudioMixer* AudioSource::existingMixer() const {
    // A null result is looked up again on the next call, so a mixer added later is found.
    if (!mixer_) mixer_ = world().system<AudioMixer>();
    return mixer_;
}

void AudioSource::play() { mixer().play(*this); }
void AudioSource::stop() {
    if (AudioMixer* m = existingMixer()) m->stop(*this);
}
void AudioSource::pause() {
    if (AudioMixer* m = existingMixer()) m->pause(*this);
}
void AudioSource::unPause() {
    if (AudioMixer* m = existingMixer()) m->unPause(*this);
}
void AudioSource::playOneShot(AudioClipPtr oneShotClip, float volumeScale) {
    mixer().playOneShot(*this, std::move(oneShotClip), volumeScale);
}
void AudioSource::playNext(AudioClipPtr next) {
    if (AudioMixer* m = existingMixer()) m->queue(*this, std::move(next));
}
bool AudioSource::hasQueued() const {
    const AudioMixer* m = existingMixer();
    return m && m->hasQueued(*this);
}
bool AudioSource::isPlaying() const {
    const AudioMixer* m = existingMixer();
    return m && m->isPlaying(*this);
}
float AudioSource::time() const {
    const AudioMixer* m = existingMixer();
    return m ? static_cast<float>(m->time(*this)) : 0.0f;
}
void AudioSource::setTime(float seconds) { mixer().setTime(*this, seconds); }

void AudioSource::onEnable() {
    // Runs on every enable, so re-enabling starts the clip again after onDisable stopped it.
    if (playOnAwake && clip) play();
}

void AudioSource::onDisable() { stop(); }

void AudioSource::onDestroy() {
    if (AudioMixer* m = existingMixer()) m->release(*this);
}

} // namespace eng
