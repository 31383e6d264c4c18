#pragma once
#include <atomic>
#include <cstdint>
#include <mutex>
#include <span>
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioTypes.hpp"
#include "engine/audio/MixLimiter.hpp"

namespace eng {

// A copy of the mixed output for whoever records it: a fixed ring the producing thread writes
// without locking or allocating and the main thread drains. When the ring is full the newest
// samples are dropped and counted.
class AudioTap {
public:
    explicit AudioTap(std::size_t capacityFrames);
    // Producing thread.
    void push(const float* interleavedStereo, std::size_t frames);
    // Main thread: appends everything written so far to `out`.
    void drain(std::vector<float>& out);
    std::uint64_t droppedFrames() const { return dropped_.load(); }

private:
    std::vector<float> ring_;
    std::atomic<std::size_t> head_{0}; // samples written, ever
    std::atomic<std::size_t> tail_{0}; // samples read, ever
    std::atomic<std::uint64_t> dropped_{0};
};

// The voices themselves and the hand-off to whichever thread produces the samples.
//
// The main thread submits batches of commands and reads back a snapshot of every voice. The
// producing thread (a device callback, or the main thread when nothing pulls) takes the commands,
// mixes or advances the voices and publishes the snapshot. Both sides hold the exchange lock only
// to move a batch or copy the snapshot; the producing side only ever try-locks it, so a busy main
// thread delays a change by one buffer instead of stalling the sound. The producing side never
// allocates, and clips it lets go of are handed back to the main thread to be freed there.
class AudioRenderer {
public:
    explicit AudioRenderer(std::size_t voiceCapacity);
    AudioRenderer(const AudioRenderer&) = delete;
    AudioRenderer& operator=(const AudioRenderer&) = delete;

    std::size_t voiceCapacity() const { return voices_.size(); }

    // ---- main thread
    // Moves the commands out of `commands`; `batch` numbers them for the snapshot.
    void submit(std::vector<AudioCommand>& commands, std::uint64_t batch);
    // Copies the voices as last published; returns the last batch they include.
    std::uint64_t readSnapshot(std::vector<VoiceSnapshot>& out);

    // ---- the producing thread
    // Mixes `frames` interleaved stereo frames into `out` (overwriting it).
    void render(float* out, std::size_t frames);
    // Moves every voice on by `frames` without producing samples (headless, muted).
    void advance(std::size_t frames);

    // Set by an output while its device pulls samples; the mixer then leaves the clock to it.
    void setPulledByDevice(bool pulled) { pulledByDevice_.store(pulled); }
    bool pulledByDevice() const { return pulledByDevice_.load(); }
    std::uint64_t framesProduced() const { return framesProduced_.load(); }
    // Every rendered frame is copied into the tap as well. Set before any thread renders.
    void setTap(std::shared_ptr<AudioTap> tap) { tap_ = std::move(tap); }
    bool tapped() const { return tap_ != nullptr; }

private:
    struct Voice {
        AudioClipPtr clip;
        AudioPosition position = 0;
        AudioPosition step = 0;
        AudioPosition end = 0;
        VoiceParams params;
        VoiceState state = VoiceState::Stopped;
        float gain = 0;    // ramps towards the target so changes never click
        AudioClipPtr next; // runs on after `clip` without a gap
        std::uint32_t handOffs = 0;
    };

    void takeCommands();
    void apply(AudioCommand& command);
    void startVoice(Voice& voice, AudioCommand& command);
    void stopVoice(Voice& voice);
    void fadeOut(const Voice& voice);
    float targetGain(const Voice& voice) const;
    // Returns false once the voice has reached its end (or faded out, for a fade).
    bool mixVoice(Voice& voice, float target, float* out, std::size_t frames);
    template <class Sample>
    bool mixFrom(const Sample* samples, Voice& voice, float target, float* out, std::size_t frames);
    // At the end of the clip: moves on into the queued one, if any; false when there is none.
    bool handOff(Voice& voice);
    void retire(AudioClipPtr&& clip);
    void publish();
    // Keeps the mix under full scale without clipping it.
    void limit(float* out, std::size_t frames);

    // Owned by the producing thread.
    std::vector<Voice> voices_;
    std::vector<Voice> fades_; // copies of cut voices, faded out over a few ms
    std::vector<AudioCommand> working_;
    std::vector<AudioClipPtr> retired_;
    std::uint64_t appliedBatch_ = 0;
    float listenerVolume_ = 1;
    MixLimiter limiter_;

    // The exchange.
    std::mutex exchange_;
    std::vector<AudioCommand> inbox_;
    std::uint64_t inboxBatch_ = 0;
    std::vector<VoiceSnapshot> published_;
    std::uint64_t publishedBatch_ = 0;
    std::vector<AudioClipPtr> retiredShared_;

    std::vector<AudioClipPtr> retiredMain_; // main thread's side of the retired swap

    std::shared_ptr<AudioTap> tap_;
    std::atomic<bool> pulledByDevice_{false};
    std::atomic<std::uint64_t> framesProduced_{0};
};

} // namespace eng
