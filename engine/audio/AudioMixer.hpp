#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioRenderer.hpp"
#include "engine/audio/AudioTypes.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/System.hpp"

namespace eng {

class AudioSource;

// The one software mixer: every playing source is a voice, mixed into 48 kHz float stereo.
//
// Game code talks to sources; the mixer keeps what the game sees (playing, paused, time) on the
// main thread and sends the changes to the voices once per frame, at the end of the frame. When
// nothing pulls samples (headless, tests, muted) the mixer moves the voices on by the frame's real
// time right there, so playing and time are exact and deterministic. When a device pulls, its
// thread moves them and the mixer reads their state back each frame. The time scale does not
// touch audio; only pausing a source does.
class AudioMixer final : public System {
public:
    static constexpr std::size_t kVoiceCapacity = 512;

    AudioMixer();
    ~AudioMixer() override;
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // The world's mixer, added on first use.
    static AudioMixer& of(World& world);

    // The master ("listener") volume, 0..1. Sources that ignore it are not scaled.
    void setListenerVolume(float volume);
    float listenerVolume() const { return listenerVolume_; }

    // What an output device pulls from; it stays valid after the mixer is gone.
    std::shared_ptr<AudioRenderer> renderer() const { return renderer_; }

    // Sends this frame's changes now (the end of every frame does it anyway).
    void flush();
    // Mixes frames on the calling thread as a device would and moves the voices on by them.
    // For tests and offline rendering; not while a device pulls.
    void mix(std::span<float> interleavedStereo);
    // Records what is heard: with a tap set, the frames the end of each frame moves the voices
    // on by are mixed for real into it (with no device), and a device's frames are copied there
    // too. Set it before a device starts pulling.
    void setTap(std::shared_ptr<AudioTap> tap);

    std::size_t playingVoiceCount() const;

    void endOfFrame(World& world) override;

private:
    friend class AudioSource;

    struct View {
        Ref<AudioSource> owner;
        AudioClipPtr clip;
        AudioPosition position = 0;
        VoiceState state = VoiceState::Stopped;     // what the game sees
        VoiceState sentState = VoiceState::Stopped; // what the voice was last told
        VoiceParams sentParams;
        float volumeScale = 1;
        std::uint32_t generation = 0; // bumped by every (re)start or seek
        std::uint32_t sentGeneration = 0;
        AudioClipPtr queued; // runs on after `clip`, gapless
        bool queueChanged = false;
        std::uint32_t handOffs = 0;  // as last read back
        std::uint64_t lastBatch = 0; // the batch that last changed this voice
        bool oneShot = false;
        bool inUse = false;
    };

    // For AudioSource.
    void play(AudioSource& source);
    void stop(AudioSource& source);
    void pause(AudioSource& source);
    void unPause(AudioSource& source);
    void playOneShot(AudioSource& source, AudioClipPtr clip, float volumeScale);
    void queue(AudioSource& source, AudioClipPtr next);
    bool hasQueued(const AudioSource& source) const;
    bool isPlaying(const AudioSource& source) const;
    double time(const AudioSource& source) const;
    void setTime(AudioSource& source, double seconds);
    void release(AudioSource& source);

    View* mainView(const AudioSource& source);
    const View* mainView(const AudioSource& source) const;
    View* ownMainView(AudioSource& source);
    View* allocate(AudioSource& source, bool oneShot);
    void free(std::uint32_t slot);
    template <class Fn>
    void forEachViewOf(const AudioSource& source, Fn&& fn);
    VoiceParams desiredParams(const View& view) const;
    void readBack(std::size_t framesSinceLastRead);

    std::shared_ptr<AudioRenderer> renderer_;
    std::vector<View> views_;
    std::vector<std::uint32_t> freeSlots_;
    std::vector<std::uint32_t> usedSlots_;
    std::vector<AudioCommand> commands_;
    std::vector<VoiceSnapshot> snapshot_;
    std::uint64_t nextBatch_ = 1;
    float listenerVolume_ = 1;
    bool listenerChanged_ = false;
    bool warnedFull_ = false;
    double pendingFrames_ = 0;
    std::vector<float> tapScratch_;
};

} // namespace eng
