/*
 * Keeps a view of each voice and turns its difference from what was last sent into commands for
 * the renderer that produces the sound. Calls from sources only change views; flush() sends the
 * changes as a numbered batch, and readBack() then brings states and positions back from the
 * renderer's snapshot. A view follows the snapshot only once its own last batch has been applied.
 * Slots move between a free and a used list, and readBack() is where they are given back, after
 * the voice has stopped.
 */
#include "engine/audio/AudioMixer.hpp"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.hpp"
#include "engine/core/World.hpp"

namespace eng {

namespace {

// Clip frames to move per output frame, in fixed point: a clip at half the output rate, played at
// pitch 1, steps by half of kAudioPositionOne.
AudioPosition stepOf(const AudioClip& clip, float pitch) {
    return static_cast<AudioPosition>(
        std::llround(static_cast<double>(pitch) * clip.sampleRate() / kAudioOutputRate * kAudioPositionOne));
}

AudioPosition endOf(const AudioClip& clip) { return static_cast<AudioPosition>(clip.frames()) << kAudioPositionShift; }

AudioCommand commandFor(AudioCommand::Type type, std::uint32_t voice = 0) {
    AudioCommand command;
    command.type = type;
    command.voice = voice;
    return command;
}

// std::clamp hands a NaN straight back, so anything not finite is replaced before it can reach the
// renderer.
float clampOr(float value, float low, float high, float fallback) {
    return std::isfinite(value) ? std::clamp(value, low, high) : fallback;
}

} // namespace

AudioMixer::AudioMixer()
    : renderer_(std::make_shared<AudioRenderer>(kVoiceCapacity)), views_(kVoiceCapacity), snapshot_(kVoiceCapacity) {
    freeSlots_.reserve(kVoiceCapacity);
    for (std::size_t i = kVoiceCapacity; i-- > 0;) freeSlots_.push_back(static_cast<std::uint32_t>(i));
    usedSlots_.reserve(kVoiceCapacity);
}

AudioMixer::~AudioMixer() {
    // A device may keep pulling from the renderer for a moment: leave it silent.
    for (std::uint32_t slot : usedSlots_)
        if (views_[slot].sentState != VoiceState::Stopped)
            commands_.push_back(commandFor(AudioCommand::Type::Stop, slot));
    if (!commands_.empty()) renderer_->submit(commands_, nextBatch_++);
}

AudioMixer& AudioMixer::of(World& world) {
    if (AudioMixer* mixer = world.system<AudioMixer>()) return *mixer;
    return world.addSystem<AudioMixer>();
}

void AudioMixer::setListenerVolume(float volume) {
    listenerVolume_ = clampOr(volume, 0.0f, 1.0f, 1.0f);
    listenerChanged_ = true;
}

std::size_t AudioMixer::playingVoiceCount() const {
    return static_cast<std::size_t>(std::count_if(usedSlots_.begin(), usedSlots_.end(), [this](std::uint32_t slot) {
        return views_[slot].state == VoiceState::Playing;
    }));
}

// ---------------------------------------------------------------- views

AudioMixer::View* AudioMixer::mainView(const AudioSource& source) {
    if (source.voice_ < 0) return nullptr;
    View& view = views_[static_cast<std::size_t>(source.voice_)];
    // A slot number alone proves nothing, since slots are reused: the view must still be in use,
    // belong to this source and not be one of its one-shots.
    return view.inUse && !view.oneShot && view.owner.get() == &source ? &view : nullptr;
}

const AudioMixer::View* AudioMixer::mainView(const AudioSource& source) const {
    return const_cast<AudioMixer*>(this)->mainView(source);
}

AudioMixer::View* AudioMixer::ownMainView(AudioSource& source) {
    if (View* view = mainView(source)) return view;
    View* view = allocate(source, false);
    if (view) source.voice_ = static_cast<std::int32_t>(view - views_.data());
    return view;
}

AudioMixer::View* AudioMixer::allocate(AudioSource& source, bool oneShot) {
    if (freeSlots_.empty()) {
        if (!warnedFull_)
            log().warning("Audio: all " + std::to_string(kVoiceCapacity) + " voices are in use; a sound was dropped.");
        warnedFull_ = true;
        return nullptr;
    }
    const std::uint32_t slot = freeSlots_.back();
    freeSlots_.pop_back();
    usedSlots_.push_back(slot);
    View& view = views_[slot];
    view = View{};
    view.inUse = true;
    view.oneShot = oneShot;
    view.owner = Ref<AudioSource>(source);
    return &view;
}

void AudioMixer::free(std::uint32_t slot) {
    views_[slot] = View{};
    // The order of usedSlots_ does not matter, so the last entry fills the gap; a loop that frees
    // as it goes must look at the same index again.
    if (auto it = std::find(usedSlots_.begin(), usedSlots_.end(), slot); it != usedSlots_.end()) {
        *it = usedSlots_.back();
        usedSlots_.pop_back();
    }
    freeSlots_.push_back(slot);
}

template <class Fn>
void AudioMixer::forEachViewOf(const AudioSource& source, Fn&& fn) {
    // Covers the main voice and the one-shots alike, so stop, pause and release also reach sounds
    // started by playOneShot().
    for (std::uint32_t slot : usedSlots_)
        if (views_[slot].owner.get() == &source) fn(views_[slot]);
}

VoiceParams AudioMixer::desiredParams(const View& view) const {
    const AudioSource* owner = view.owner.get();
    if (!owner) return view.sentParams;
    VoiceParams params;
    params.volume = clampOr(owner->volume * view.volumeScale, 0.0f, 1.0f, 0.0f);
    params.pitch = clampOr(owner->pitch, 0.0f, VoiceParams::kMaxPitch, 1.0f);
    params.loop = !view.oneShot && owner->loop;
    params.ignoreListenerVolume = owner->ignoreListenerVolume;
    return params;
}

// ---------------------------------------------------------------- what sources ask

void AudioMixer::play(AudioSource& source) {
    if (!source.isActiveAndEnabled()) return;
    if (!source.clip) {
        stop(source);
        return;
    }
    View* view = ownMainView(source);
    if (!view) return;
    // A paused view, or one that setTime() placed while stopped, goes on from its position;
    // playing over a running voice or with another clip starts from 0.
    if (view->state == VoiceState::Playing || view->clip != source.clip) view->position = 0;
    view->clip = source.clip;
    view->state = VoiceState::Playing;
    view->queued = nullptr;
    view->queueChanged = false; // a start sends no queue
    // A changed generation is what makes flush() send a Start, even if the voice was already
    // playing.
    ++view->generation;
}

void AudioMixer::queue(AudioSource& source, AudioClipPtr next) {
    View* view = mainView(source);
    // Only a started main voice can have a follower, and a looping one never reaches an end at
    // which to hand over.
    if (!view || view->state == VoiceState::Stopped || source.loop) return;
    if (view->queued == next) return;
    view->queued = std::move(next);
    view->queueChanged = true;
}

bool AudioMixer::hasQueued(const AudioSource& source) const {
    const View* view = mainView(source);
    return view && view->queued != nullptr;
}

void AudioMixer::stop(AudioSource& source) {
    // Only the views change here. A one-shot's slot stays in use until readBack() sees the stop
    // applied, and a main view keeps its slot while it has an owner.
    forEachViewOf(source, [](View& view) {
        view.state = VoiceState::Stopped;
        view.position = 0;
        view.queued = nullptr;
    });
}

void AudioMixer::pause(AudioSource& source) {
    forEachViewOf(source, [](View& view) {
        if (view.state == VoiceState::Playing) view.state = VoiceState::Paused;
    });
}

void AudioMixer::unPause(AudioSource& source) {
    forEachViewOf(source, [](View& view) {
        if (view.state == VoiceState::Paused) view.state = VoiceState::Playing;
    });
}

void AudioMixer::playOneShot(AudioSource& source, AudioClipPtr clip, float volumeScale) {
    if (!source.isActiveAndEnabled() || !clip) return;
    View* view = allocate(source, true);
    if (!view) return;
    view->clip = std::move(clip);
    view->volumeScale = clampOr(volumeScale, 0.0f, 1.0f, 1.0f);
    view->state = VoiceState::Playing;
    view->generation = 1;
}

bool AudioMixer::isPlaying(const AudioSource& source) const {
    const View* view = mainView(source);
    return view && view->state == VoiceState::Playing;
}

double AudioMixer::time(const AudioSource& source) const {
    const View* view = mainView(source);
    if (!view || !view->clip) return 0;
    // Measured in clip time, so pitch does not enter: frame 11025 of a 44100 Hz clip is 0.25 s at
    // any speed.
    return static_cast<double>(view->position) / kAudioPositionOne / view->clip->sampleRate();
}

void AudioMixer::setTime(AudioSource& source, double seconds) {
    View* view = ownMainView(source);
    if (!view) return;
    const AudioClipPtr clip = view->state != VoiceState::Stopped ? view->clip : source.clip;
    if (!clip || clip->frames() == 0) return;
    const double frames = std::isfinite(seconds) ? std::max(0.0, seconds) * clip->sampleRate() : 0.0;
    const AudioPosition end = endOf(*clip);
    // Compared as doubles before the cast, since a huge time would not fit an AudioPosition.
    // Anything at or past the end lands one step before it: in a 1000-frame clip at 1000 Hz, 0.25
    // s becomes frame 250 and 5 s the last position.
    view->position = frames * kAudioPositionOne >= static_cast<double>(end)
                         ? end - 1
                         : static_cast<AudioPosition>(frames * kAudioPositionOne);
    // The clip is remembered so that play() finds it unchanged and keeps this position.
    if (view->state == VoiceState::Stopped)
        view->clip = clip;
    else
        ++view->generation; // a seek restarts the voice at the new place
}

void AudioMixer::release(AudioSource& source) {
    // The views outlive the source: without an owner they stay in use until their stop has been
    // applied, then readBack() frees them.
    forEachViewOf(source, [](View& view) {
        view.state = VoiceState::Stopped;
        view.position = 0;
        view.owner = nullptr;
    });
    source.voice_ = -1;
}

// ---------------------------------------------------------------- the hand-off

void AudioMixer::flush() {
    // All commands of this flush share one batch number, which readBack() compares with the last
    // batch the renderer applied.
    const std::uint64_t batch = nextBatch_;
    if (listenerChanged_) {
        AudioCommand command = commandFor(AudioCommand::Type::ListenerVolume);
        command.value = listenerVolume_;
        commands_.push_back(std::move(command));
        listenerChanged_ = false;
    }
    for (std::uint32_t slot : usedSlots_) {
        View& view = views_[slot];
        if (!view.owner && view.state != VoiceState::Stopped) {
            view.state = VoiceState::Stopped; // its source went away without telling us
            view.position = 0;
        }
        const std::size_t before = commands_.size();
        if (view.state == VoiceState::Stopped) {
            if (view.sentState != VoiceState::Stopped) commands_.push_back(commandFor(AudioCommand::Type::Stop, slot));
        } else {
            const VoiceParams params = desiredParams(view);
            // A Start carries clip, position, parameters and pause together, so no Pause or Params
            // need follow it.
            if (view.generation != view.sentGeneration) {
                AudioCommand command = commandFor(AudioCommand::Type::Start, slot);
                command.clip = view.clip;
                command.position = view.position;
                command.params = params;
                command.paused = view.state == VoiceState::Paused;
                commands_.push_back(std::move(command));
                view.sentGeneration = view.generation;
                view.handOffs = 0;
            } else {
                if (view.state != view.sentState)
                    commands_.push_back(commandFor(view.state == VoiceState::Paused ? AudioCommand::Type::Pause
                                                                                    : AudioCommand::Type::Resume,
                                                   slot));
                if (params != view.sentParams) {
                    AudioCommand command = commandFor(AudioCommand::Type::Params, slot);
                    command.params = params;
                    commands_.push_back(std::move(command));
                }
            }
            view.sentParams = params;
            // Sent after a Start of the same flush, so the queued clip lines up behind the one
            // just started.
            if (view.queueChanged) {
                AudioCommand command = commandFor(AudioCommand::Type::Queue, slot);
                command.clip = view.queued;
                commands_.push_back(std::move(command));
                view.queueChanged = false;
            }
        }
        view.sentState = view.state;
        if (commands_.size() != before) view.lastBatch = batch;
    }
    if (!commands_.empty()) {
        renderer_->submit(commands_, batch);
        ++nextBatch_;
    }
}

void AudioMixer::readBack(std::size_t framesSinceLastRead) {
    const std::uint64_t applied = renderer_->readSnapshot(snapshot_);
    for (std::size_t i = 0; i < usedSlots_.size();) {
        const std::uint32_t slot = usedSlots_[i];
        View& view = views_[slot];
        const VoiceSnapshot& voice = snapshot_[slot];
        // Until the view's batch is applied, the snapshot shows the voice as it was before: with
        // batch 5 sent and 4 applied, a new sound would read as stopped.
        const bool settled = view.lastBatch <= applied;
        // A view stopped on both sides is left alone, which keeps a position that setTime() chose
        // before play().
        if (settled && (view.sentState != VoiceState::Stopped || voice.state != VoiceState::Stopped)) {
            if (voice.handOffs != view.handOffs && view.queued) {
                // The voice ran on into the queued clip: that is what the source plays now.
                view.clip = std::move(view.queued);
                view.queued = nullptr;
                // Otherwise a pause followed by play() would see two different clips and start
                // over.
                if (AudioSource* owner = view.owner.get(); owner && !view.oneShot) owner->clip = view.clip;
            }
            view.handOffs = voice.handOffs;
            // Overwrites whatever was asked for since the last flush, so a flush has to come right
            // before each read-back.
            view.state = voice.state;
            view.sentState = voice.state;
            view.position = voice.position;
        } else if (!settled && view.state == VoiceState::Playing && view.clip && view.clip->frames() > 0) {
            // Still on its way to the device: carry the position on so time() keeps moving.
            const AudioPosition end = endOf(*view.clip);
            // Moves by the step of the last sent pitch: at half a clip frame per output frame, 800
            // output frames add 400. A loop wraps round, and a single play waits just short of its
            // end.
            const AudioPosition moved = view.position + stepOf(*view.clip, view.sentParams.pitch) * framesSinceLastRead;
            view.position = moved < end ? moved : (view.sentParams.loop ? moved % end : end - 1);
        }
        // Freeing earlier could hand the slot to a new sound while the old one still runs in it.
        if (settled && view.state == VoiceState::Stopped && (view.oneShot || !view.owner)) {
            free(slot); // swaps another slot into position i
            continue;
        }
        ++i;
    }
}

void AudioMixer::endOfFrame(World& world) {
    flush();
    // Unscaled time keeps sound at its own pace when the game's clock is slowed. The fraction is
    // carried over: 735.5 frames mix 735 now and leave 0.5 for the next call.
    pendingFrames_ += static_cast<double>(world.time().unscaledDelta()) * kAudioOutputRate;
    const auto frames = static_cast<std::size_t>(pendingFrames_);
    pendingFrames_ -= static_cast<double>(frames);
    if (!renderer_->pulledByDevice()) {
        constexpr std::size_t kChunk = kAudioOutputRate;
        if (renderer_->tapped()) {
            // Recording with no device: mix for real, so the tap hears what a device would.
            tapScratch_.resize(kChunk * kAudioOutputChannels);
            for (std::size_t done = 0; done < frames; done += kChunk)
                renderer_->render(tapScratch_.data(), std::min(kChunk, frames - done));
            if (frames == 0) renderer_->advance(0);
        } else {
            for (std::size_t done = 0; done < frames; done += kChunk)
                renderer_->advance(std::min(kChunk, frames - done));
            if (frames == 0) renderer_->advance(0); // still takes the commands
        }
    }
    readBack(frames);
}

void AudioMixer::setTap(std::shared_ptr<AudioTap> tap) { renderer_->setTap(std::move(tap)); }

void AudioMixer::mix(std::span<float> interleavedStereo) {
    const std::size_t frames = interleavedStereo.size() / kAudioOutputChannels;
    // The device's own pulls move the voices on; rendering here too would use up sound it has yet
    // to play.
    if (renderer_->pulledByDevice()) {
        std::fill(interleavedStereo.begin(), interleavedStereo.end(), 0.0f);
        return;
    }
    // Changes made since the last flush go out first, so the block rendered here has them and
    // readBack() does not undo them.
    flush();
    renderer_->render(interleavedStereo.data(), frames);
    readBack(frames);
}

} // namespace eng
