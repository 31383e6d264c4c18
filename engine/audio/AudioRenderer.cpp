/*
 * Applies voice commands on the producing thread, then either mixes the playing voices into stereo
 * or just moves their positions on. render and advance share one shape: take the waiting commands,
 * walk the voices, publish positions and states. A voice that is cut leaves a copy in fades_,
 * which render mixes down to silence while the slot itself can start something new. Clips let go
 * of pass through retired_ and retiredShared_ to retiredMain_, which readSnapshot empties on the
 * main thread.
 */
#include "engine/audio/AudioRenderer.hpp"

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace eng {

namespace {

constexpr std::size_t kFadeCapacity = 64;
constexpr std::size_t kRetiredCapacity = 1024;
// Gain moves at most this much per frame: a full swing takes 5 ms.
constexpr float kGainStep = 1.0f / 240.0f;
// After the limiter, anything still above the knee (rounding, nothing audible) is bent smoothly
// towards 1 rather than clipped.
constexpr float kKnee = 0.9f;

// The curve leaves the knee with slope 1, so there is no kink. An input of 1.0 gives 0.9 + 0.1 *
// tanh(1), about 0.976.
float softLimit(float x) {
    const float a = std::fabs(x);
    if (a <= kKnee) return x;
    const float bent = kKnee + (1.0f - kKnee) * std::tanh((a - kKnee) / (1.0f - kKnee));
    return x < 0 ? -bent : bent;
}

// Clip frames to move per output frame, in fixed point. With 48 kHz output, a 24 kHz clip at pitch
// 1 moves half a frame, at pitch 2 a whole one.
AudioPosition stepFor(const AudioClip& clip, float pitch) {
    return static_cast<AudioPosition>(
        std::llround(static_cast<double>(pitch) * clip.sampleRate() / kAudioOutputRate * kAudioPositionOne));
}

} // namespace

AudioTap::AudioTap(std::size_t capacityFrames)
    : ring_(std::max<std::size_t>(capacityFrames, 1) * kAudioOutputChannels) {}

// head and tail keep counting up and wrap only when indexing, so head - tail is what waits unread.
// With a ring of 8 samples, head 14 and tail 10, there is room for 2 stereo frames: a push of 3
// keeps 2 and counts 1 as dropped.
void AudioTap::push(const float* interleavedStereo, std::size_t frames) {
    const std::size_t head = head_.load(std::memory_order_relaxed);
    const std::size_t tail = tail_.load(std::memory_order_acquire);
    const std::size_t room = (ring_.size() - (head - tail)) / kAudioOutputChannels;
    const std::size_t kept = std::min(frames, room);
    if (kept < frames) dropped_.fetch_add(frames - kept, std::memory_order_relaxed);
    const std::size_t samples = kept * kAudioOutputChannels;
    for (std::size_t i = 0; i < samples; ++i) ring_[(head + i) % ring_.size()] = interleavedStereo[i];
    // Stored after the samples, with release, so a drain that sees the new head also sees the
    // data.
    head_.store(head + samples, std::memory_order_release);
}

void AudioTap::drain(std::vector<float>& out) {
    const std::size_t tail = tail_.load(std::memory_order_relaxed);
    const std::size_t head = head_.load(std::memory_order_acquire);
    for (std::size_t i = tail; i < head; ++i) out.push_back(ring_[i % ring_.size()]);
    // Gives the slots back to push, so it has to follow the copying.
    tail_.store(head, std::memory_order_release);
}

// Reserved up front because fadeOut, retire and publish fill these vectors only up to their
// capacity. retiredMain_ needs its share too: the swap in readSnapshot makes it the vector publish
// fills next.
AudioRenderer::AudioRenderer(std::size_t voiceCapacity) : voices_(voiceCapacity), published_(voiceCapacity) {
    fades_.reserve(kFadeCapacity);
    retired_.reserve(kRetiredCapacity);
    retiredShared_.reserve(kRetiredCapacity);
    retiredMain_.reserve(kRetiredCapacity);
}

// ---------------------------------------------------------------- main thread

void AudioRenderer::submit(std::vector<AudioCommand>& commands, std::uint64_t batch) {
    std::lock_guard lock(exchange_);
    // Appended, not replaced: if the producing thread missed the last batch, its commands still
    // run first, and the newest batch number covers them all.
    inbox_.insert(inbox_.end(), std::make_move_iterator(commands.begin()), std::make_move_iterator(commands.end()));
    inboxBatch_ = batch;
    commands.clear();
}

std::uint64_t AudioRenderer::readSnapshot(std::vector<VoiceSnapshot>& out) {
    std::uint64_t batch = 0;
    {
        std::lock_guard lock(exchange_);
        out.assign(published_.begin(), published_.end());
        batch = publishedBatch_;
        retiredMain_.swap(retiredShared_);
    }
    retiredMain_.clear(); // frees the clips here, off the producing thread
    return batch;
}

// ---------------------------------------------------------------- producing thread

void AudioRenderer::takeCommands() {
    {
        std::unique_lock lock(exchange_, std::try_to_lock);
        if (!lock.owns_lock()) return;
        // working_ is empty here, so the inbox gets back an empty vector that keeps its storage.
        working_.swap(inbox_);
        appliedBatch_ = inboxBatch_;
    }
    for (AudioCommand& command : working_) apply(command);
    working_.clear();
}

void AudioRenderer::apply(AudioCommand& command) {
    if (command.type == AudioCommand::Type::ListenerVolume) {
        listenerVolume_ = std::clamp(command.value, 0.0f, 1.0f);
        return;
    }
    // The listener volume is handled before this check because it belongs to no voice.
    if (command.voice >= voices_.size()) return;
    Voice& voice = voices_[command.voice];
    switch (command.type) {
    case AudioCommand::Type::Start: startVoice(voice, command); break;
    case AudioCommand::Type::Stop: stopVoice(voice); break;
    case AudioCommand::Type::Pause:
        if (voice.state == VoiceState::Playing) {
            // The fading copy plays on from here while the voice keeps its position. With its gain
            // at 0, the voice ramps up again when resumed and rendered.
            fadeOut(voice);
            voice.state = VoiceState::Paused;
            voice.gain = 0;
        }
        break;
    case AudioCommand::Type::Resume:
        if (voice.state == VoiceState::Paused) voice.state = VoiceState::Playing;
        break;
    case AudioCommand::Type::Params:
        if (voice.state != VoiceState::Stopped && voice.clip) {
            const AudioPosition step = stepFor(*voice.clip, command.params.pitch);
            // Checked before the new step is stored: fadeOut skips a voice with step 0, and the
            // copy needs the old step to keep moving.
            if (step == 0 && voice.step > 0 && voice.state == VoiceState::Playing) {
                fadeOut(voice); // held still: let what was sounding die away, and fade back in later
                voice.gain = 0;
            }
            voice.params = command.params;
            voice.step = step;
        }
        break;
    case AudioCommand::Type::Queue:
        // A later queue command replaces the earlier clip, and a null one just clears it. Empty
        // clips are refused because mixFrom reads frames() - 1.
        if (voice.next) retire(std::move(voice.next));
        voice.next = voice.state != VoiceState::Stopped && command.clip && command.clip->frames() > 0
                         ? std::move(command.clip)
                         : nullptr;
        break;
    case AudioCommand::Type::ListenerVolume: break;
    }
}

void AudioRenderer::startVoice(Voice& voice, AudioCommand& command) {
    // Fades out and retires whatever the slot was playing. With a null or empty clip the voice
    // then simply stays stopped.
    stopVoice(voice);
    if (!command.clip || command.clip->frames() == 0) return;
    voice.clip = std::move(command.clip);
    voice.params = command.params;
    voice.step = stepFor(*voice.clip, voice.params.pitch);
    voice.end = static_cast<AudioPosition>(voice.clip->frames()) << kAudioPositionShift;
    // Keeps the position inside the clip: asking for 10 s into a 2 s clip starts on its very last
    // step.
    voice.position = std::min(command.position, voice.end - 1);
    voice.state = command.paused ? VoiceState::Paused : VoiceState::Playing;
    voice.handOffs = 0;
    // Every start fades in over a few milliseconds, so a clip that begins loud does not click.
    voice.gain = 0.0f;
}

void AudioRenderer::stopVoice(Voice& voice) {
    // Copies the voice while it still holds its clip, so this must precede the retiring below. A
    // paused voice was already faded when it was paused.
    if (voice.state == VoiceState::Playing) fadeOut(voice);
    voice.state = VoiceState::Stopped;
    voice.position = 0;
    if (voice.clip) retire(std::move(voice.clip));
    if (voice.next) retire(std::move(voice.next));
    voice.clip = nullptr;
    voice.next = nullptr;
}

bool AudioRenderer::handOff(Voice& voice) {
    if (!voice.next) return false;
    // Carries the overshoot across: ending at 100.25 in a clip of 100 frames starts the next one
    // at 0.25.
    voice.position -= voice.end;
    retire(std::move(voice.clip));
    voice.clip = std::move(voice.next);
    voice.next = nullptr;
    voice.end = static_cast<AudioPosition>(voice.clip->frames()) << kAudioPositionShift;
    voice.step = stepFor(*voice.clip, voice.params.pitch);
    if (voice.position >= voice.end) voice.position = voice.end - 1;
    ++voice.handOffs;
    return true;
}

void AudioRenderer::fadeOut(const Voice& voice) {
    // Without a free place, or when the voice is already silent, the sound is cut with no fade.
    if (fades_.size() < fades_.capacity() && voice.gain > 0 && voice.step > 0) fades_.push_back(voice);
}

float AudioRenderer::targetGain(const Voice& voice) const {
    return voice.params.volume * (voice.params.ignoreListenerVolume ? 1.0f : listenerVolume_);
}

void AudioRenderer::retire(AudioClipPtr&& clip) {
    if (retired_.size() < retired_.capacity())
        retired_.push_back(std::move(clip));
    else
        clip.reset(); // the hand-back is full: free it here rather than grow on this thread
}

bool AudioRenderer::mixVoice(Voice& voice, float target, float* out, std::size_t frames) {
    const AudioClip& clip = *voice.clip;
    if (clip.storage() == AudioClip::Storage::Pcm16) return mixFrom(clip.pcm16().data(), voice, target, out, frames);
    return mixFrom(clip.samples().data(), voice, target, out, frames);
}

template <class Sample>
bool AudioRenderer::mixFrom(const Sample* samples, Voice& voice, float target, float* out, std::size_t frames) {
    const AudioClip& clip = *voice.clip;
    const auto data = [samples](std::size_t i) {
        if constexpr (std::is_same_v<Sample, float>)
            return samples[i];
        else
            return static_cast<float>(samples[i]) * AudioClip::kPcm16Scale;
    };
    const std::size_t last = clip.frames() - 1;
    const bool stereo = clip.channels() == 2;
    for (std::size_t i = 0; i < frames; ++i) {
        // min and max land exactly on the target, so the ramp settles instead of swinging around
        // it. Going from 0 to 0.5 takes about 120 frames.
        if (voice.gain != target)
            voice.gain = voice.gain < target ? std::min(target, voice.gain + kGainStep)
                                             : std::max(target, voice.gain - kGainStep);
        // The whole part picks the frame and the low 32 bits blend towards the next: 10.25 gives
        // three quarters of frame 10 and one quarter of frame 11. At the end, a loop blends into
        // frame 0 and other clips hold their last frame.
        const std::size_t index = static_cast<std::size_t>(voice.position >> kAudioPositionShift);
        const std::size_t next = index < last ? index + 1 : (voice.params.loop ? 0 : last);
        const float frac = static_cast<float>(voice.position & 0xffffffffu) * (1.0f / 4294967296.0f);
        if (stereo) {
            const float l = data(2 * index) + (data(2 * next) - data(2 * index)) * frac;
            const float r = data(2 * index + 1) + (data(2 * next + 1) - data(2 * index + 1)) * frac;
            out[2 * i] += l * voice.gain;
            out[2 * i + 1] += r * voice.gain;
        } else {
            const float s = (data(index) + (data(next) - data(index)) * frac) * voice.gain;
            out[2 * i] += s;
            out[2 * i + 1] += s;
        }
        voice.position += voice.step;
        if (voice.position >= voice.end) {
            if (voice.params.loop) {
                // The remainder keeps the fraction and also copes with a step longer than the
                // clip.
                voice.position %= voice.end;
            } else if (handOff(voice)) {
                // Goes back through mixVoice because the new clip may store another sample type.
                // Handing off at i = 99 of 512 leaves 412 frames, written from out + 200.
                return mixVoice(voice, target, out + 2 * (i + 1), frames - i - 1);
            } else {
                return false;
            }
        }
    }
    return true;
}

void AudioRenderer::render(float* out, std::size_t frames) {
    takeCommands();
    std::fill(out, out + frames * kAudioOutputChannels, 0.0f);
    for (Voice& voice : voices_) {
        if (voice.state != VoiceState::Playing) continue;
        if (voice.step == 0) continue; // pitch 0 holds the voice where it is, silent
        if (!mixVoice(voice, targetGain(voice), out, frames)) {
            voice.gain = 0; // ended on its own: nothing left to fade
            stopVoice(voice);
        }
    }
    for (std::size_t i = 0; i < fades_.size();) {
        Voice& fade = fades_[i];
        // A fade not yet silent at the end of this buffer goes on in the next.
        if (mixVoice(fade, 0.0f, out, frames) && fade.gain > 0) {
            ++i;
            continue;
        }
        retire(std::move(fade.clip));
        // The last fade fills the gap, and i stays put so that it is mixed too.
        fade = std::move(fades_.back());
        fades_.pop_back();
    }
    limit(out, frames);
    // After the limiter, so the tap gets exactly what the caller gets.
    if (tap_) tap_->push(out, frames);
    framesProduced_.fetch_add(frames, std::memory_order_relaxed);
    publish();
}

void AudioRenderer::limit(float* out, std::size_t frames) {
    for (std::size_t i = 0; i < frames; ++i) {
        float& l = out[2 * i];
        float& r = out[2 * i + 1];
        limiter_.process(l, r);
        l = softLimit(l);
        r = softLimit(r);
    }
}

void AudioRenderer::advance(std::size_t frames) {
    takeCommands();
    for (Voice& voice : voices_) {
        if (voice.state != VoiceState::Playing) continue;
        // No samples are produced here, so the gain jumps straight to its target.
        voice.gain = targetGain(voice);
        voice.position += voice.step * frames;
        // Looping is tested first, so a looping voice keeps its queued clip waiting.
        while (voice.position >= voice.end && !voice.params.loop && handOff(voice)) {}
        if (voice.position < voice.end) continue;
        if (voice.params.loop) {
            voice.position %= voice.end;
        } else {
            stopVoice(voice);
        }
    }
    // Voices that ended above may have just left copies positioned past their end, which mixFrom
    // must not read.
    for (Voice& fade : fades_) retire(std::move(fade.clip));
    fades_.clear();
    framesProduced_.fetch_add(frames, std::memory_order_relaxed);
    publish();
}

void AudioRenderer::publish() {
    std::unique_lock lock(exchange_, std::try_to_lock);
    if (!lock.owns_lock()) return; // the next buffer publishes
    for (std::size_t i = 0; i < voices_.size(); ++i)
        published_[i] = {voices_[i].position, voices_[i].state, voices_[i].handOffs};
    // Written under the same lock as the voices, so the number matches the states read with it.
    publishedBatch_ = appliedBatch_;
    // What does not fit stays in retired_ for a later publish.
    while (!retired_.empty() && retiredShared_.size() < retiredShared_.capacity()) {
        retiredShared_.push_back(std::move(retired_.back()));
        retired_.pop_back();
    }
}

} // namespace eng
