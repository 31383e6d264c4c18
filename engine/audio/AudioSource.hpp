#pragma once
#include <cstdint>

#include "engine/audio/AudioClip.hpp"
#include "engine/core/Component.hpp"

namespace eng {

class AudioMixer;

// Plays a clip through the world's mixer. The fields are read by the mixer at the end of every
// frame, so changing volume or pitch while a clip plays takes effect within the frame.
// A source on an inactive object plays nothing; disabling or destroying a source stops it.
class AudioSource : public Clonable<AudioSource> {
public:
    AudioClipPtr clip;
    float volume = 1; // 0..1
    float pitch = 1;  // playback rate: 2 plays twice as fast; 0 holds the clip silent
    bool loop = false;
    bool ignoreListenerVolume = false;
    bool playOnAwake = false; // play whenever the source becomes active

    AudioSource() = default;
    AudioSource(const AudioSource& other); // a copy starts silent

    // Plays the clip from time(); a source that is already playing starts over.
    void play();
    // Stops the clip and every one-shot of this source; time() goes back to 0.
    void stop();
    void pause();
    void unPause();
    // Plays `clip` once on top of whatever plays, at volume × volumeScale, with this source's pitch.
    void playOneShot(AudioClipPtr oneShotClip, float volumeScale = 1);
    // Queues `next` to start on the very sample after the playing clip ends, with no gap: from
    // then on it is this source's `clip`. Null takes the queued clip back; play() and stop() drop
    // it. Ignored while the source is not playing or loops.
    void playNext(AudioClipPtr next);
    bool hasQueued() const;

    bool isPlaying() const;
    // Seconds into the playing (or paused) clip; settable, also before play().
    float time() const;
    void setTime(float seconds);

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    friend class AudioMixer;
    AudioMixer& mixer() const;
    // The mixer if there is one already: asking about or stopping a source never makes one.
    AudioMixer* existingMixer() const;

    mutable AudioMixer* mixer_ = nullptr;
    std::int32_t voice_ = -1;
};

} // namespace eng
