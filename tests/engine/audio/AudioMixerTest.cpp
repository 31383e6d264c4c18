/*
 * Plays clips of known samples through audio sources in a test world and checks both what a source
 * reports (playing, time, clip) and the samples that come out of the mixer. Voices can be moved on
 * in three ways: by world steps, by mix(), which also returns the sound, and, once
 * setPulledByDevice(true) is set, by a device calling render(). Expected values follow from the
 * clip's length, pitch and gain, with 800 output frames to a world step. A start, a stop or a
 * volume change takes up to 5 ms, 240 output frames, to settle, so tests of exact levels first
 * step or mix past that.
 */
#include <gtest/gtest.h>

#include <chrono>

#include <atomic>
#include <cmath>
#include <functional>
#include <thread>
#include <vector>

#include "engine/audio/AudioListener.hpp"
#include "engine/audio/AudioMixer.hpp"
#include "engine/audio/AudioSource.hpp"
#include "support/TestWorld.hpp"

namespace eng {
namespace {

// 1/60 s, so 0.5 s is 30 steps.
constexpr double kFrame = test::TestWorld::kStep;

// Builds a clip from a function of frame and channel, or a constant 0.25 without one. Samples are
// interleaved: in a stereo clip, frame 3 is at positions 6 and 7.
AudioClipPtr makeClip(double seconds, int rate = kAudioOutputRate, int channels = 1,
                      std::function<float(std::size_t frame, int channel)> value = {}) {
    // Rounded, because a product such as 0.1 * 24000 may land just below the whole number, and
    // cutting it off would lose a frame.
    const auto frames = static_cast<std::size_t>(std::lround(seconds * rate));
    std::vector<float> samples(frames * static_cast<std::size_t>(channels));
    for (std::size_t i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c) samples[i * channels + c] = value ? value(i, c) : 0.25f;
    return AudioClip::create("test", std::move(samples), channels, rate);
}

// One world with one source, and the mixer that belongs to that world. Two rigs are independent of
// each other, which lets a test compare two mixes.
struct Rig {
    test::TestWorld w;
    AudioSource* source = nullptr;
    AudioMixer* mixer = nullptr;

    explicit Rig(AudioClipPtr clip) {
        source = &w->createObject("speaker").addComponent<AudioSource>();
        source->clip = std::move(clip);
        mixer = &AudioMixer::of(w.world());
    }
    // The output lags the voices by the limiter's look-ahead: the first call drops that much, so
    // frame i of what comes back is frame i of the voices.
    std::vector<float> mix(std::size_t frames) {
        // Later calls drop nothing: the first one has already run the voices ahead by the
        // look-ahead, and the output stays lined up from there.
        const std::size_t lag = primed ? 0 : MixLimiter::kLookAhead - 1;
        primed = true;
        // The lag is asked for on top, so the caller still gets the full number of frames after
        // the cut.
        std::vector<float> out((frames + lag) * kAudioOutputChannels);
        mixer->mix(out);
        out.erase(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(lag * kAudioOutputChannels));
        return out;
    }
    bool primed = false;
    // Frames (of 1/60 s) for which the source reports playing, the one it starts in included.
    int framesPlaying(int limit = 2000) {
        // Checks before it steps, so a source that is not playing gives 0. The limit, about 33 s,
        // ends the count for a sound that does not stop.
        int frames = 0;
        while (source->isPlaying() && frames < limit) {
            w.step();
            ++frames;
        }
        return frames;
    }
};

// The largest absolute sample over both channels, 0 for an empty buffer.
float peak(const std::vector<float>& samples) {
    float p = 0;
    for (float s : samples) p = std::max(p, std::fabs(s));
    return p;
}

// ---------------------------------------------------------------- timing

struct LengthCase {
    double clipSeconds;
    int clipRate;
    int channels;
    float pitch;
    // The clip's length divided by the pitch: 0.75 s at pitch 0.5 is heard for 1.5 s.
    double heardSeconds;
};

class PlaysForItsLength : public ::testing::TestWithParam<LengthCase> {};

TEST_P(PlaysForItsLength, ToOneFrame) {
    const LengthCase& c = GetParam();
    Rig rig(makeClip(c.clipSeconds, c.clipRate, c.channels));
    rig.source->pitch = c.pitch;
    rig.w.step();
    rig.source->play();
    EXPECT_TRUE(rig.source->isPlaying());
    EXPECT_FLOAT_EQ(rig.source->time(), 0.0f);

    // Half the heard time in whole steps: 30 for 1 s, 15 for 0.5 s, 45 for 1.5 s.
    const int half = static_cast<int>(c.heardSeconds / kFrame / 2);
    rig.w.step(half);
    // time() is a position in the clip, not time heard: at pitch 2, 15 steps are 0.25 s heard but
    // 0.5 s of the clip.
    EXPECT_NEAR(rig.source->time(), half * kFrame * c.pitch, 1e-4) << "time runs at the pitch rate";

    const int frames = half + rig.framesPlaying();
    // The end is noticed on a step, so the count may differ from the true length by one frame; the
    // small extra absorbs rounding.
    EXPECT_NEAR(frames * kFrame, c.heardSeconds, kFrame + 1e-9);
    EXPECT_FLOAT_EQ(rig.source->time(), 0.0f) << "a finished clip rewinds";
}

INSTANTIATE_TEST_SUITE_P(Clips, PlaysForItsLength,
                         ::testing::Values(LengthCase{1.0, 48000, 1, 1.0f, 1.0},    //
                                           LengthCase{1.0, 48000, 2, 2.0f, 0.5},    // pitch 2 halves it
                                           LengthCase{0.5, 22050, 1, 1.0f, 0.5},    // other rates resample
                                           LengthCase{0.75, 44100, 2, 0.5f, 1.5})); // half speed doubles it

TEST(AudioSourceTiming, LoopKeepsPlayingAndTimeWraps) {
    Rig rig(makeClip(0.5));
    rig.source->loop = true;
    rig.source->play();
    rig.w.step(126); // 2.1 s
    EXPECT_TRUE(rig.source->isPlaying());
    // 2.1 s is four laps of 0.5 s and 0.1 s of the fifth.
    EXPECT_NEAR(rig.source->time(), 0.1, 1e-4);
    rig.source->loop = false; // the running voice finishes its lap, then stops
    // Reaches 0.483 s of the lap, just short of its end; the 7 steps after it pass 0.5 s.
    rig.w.step(23);
    EXPECT_TRUE(rig.source->isPlaying());
    rig.w.step(7);
    EXPECT_FALSE(rig.source->isPlaying());
}

TEST(AudioSourceTiming, PauseHoldsTimeStopRewinds) {
    Rig rig(makeClip(1.0));
    rig.source->play();
    rig.w.step(18); // 0.3 s
    rig.source->pause();
    EXPECT_FALSE(rig.source->isPlaying());
    // Two seconds, longer than the whole clip, so a pause that let time run on would have finished
    // it.
    rig.w.step(120);
    EXPECT_NEAR(rig.source->time(), 0.3, 1e-4);
    EXPECT_EQ(rig.mixer->playingVoiceCount(), 0u);

    rig.source->unPause();
    rig.w.step(30);
    EXPECT_TRUE(rig.source->isPlaying());
    EXPECT_NEAR(rig.source->time(), 0.8, 1e-4);

    rig.source->stop();
    EXPECT_FALSE(rig.source->isPlaying());
    EXPECT_FLOAT_EQ(rig.source->time(), 0.0f);
    // One step moves 800 frames, well past the 240 of the fade-out, so the mix below holds silence
    // alone.
    rig.w.step();
    EXPECT_EQ(peak(rig.mix(960)), 0.0f) << "silent once the short fade-out has passed";
}

TEST(AudioSourceTiming, SetTimeBeforeAndDuringPlay) {
    Rig rig(makeClip(1.0));
    // Set while stopped, the position is kept for the next play(), which starts from there and not
    // from 0.
    rig.source->setTime(0.6f);
    rig.w.step();
    rig.source->play();
    EXPECT_NEAR(rig.source->time(), 0.6, 1e-4);
    EXPECT_EQ(rig.framesPlaying(), 24); // the remaining 0.4 s

    // The clip ran to its end and rewound, so this play starts at 0 and not at the earlier 0.6 s.
    rig.source->play();
    rig.w.step(6);
    rig.source->setTime(0.25f);
    EXPECT_NEAR(rig.source->time(), 0.25, 1e-4);
    rig.w.step(6);
    EXPECT_NEAR(rig.source->time(), 0.35, 1e-4);

    rig.source->play(); // playing: starts over
    EXPECT_FLOAT_EQ(rig.source->time(), 0.0f);
}

TEST(AudioSourceTiming, TimeScaleDoesNotPauseAudio) {
    Rig rig(makeClip(0.5));
    rig.w->time().setTimeScale(0);
    rig.source->play();
    // Full length at time scale 0: audio follows the frame's real time, not the game's scaled
    // time.
    EXPECT_EQ(rig.framesPlaying(), 30);
}

// ---------------------------------------------------------------- what is heard

struct GainCase {
    float volume;
    float listener;
    bool ignoreListener;
    // The volume times the listener's volume, or the volume alone when the listener is ignored:
    // 0.5 and 0.5 give 0.25, while 0.5 with an ignored 0 stays 0.5.
    float expected;
};

class MixedGain : public ::testing::TestWithParam<GainCase> {};

TEST_P(MixedGain, ScalesEverySample) {
    const GainCase& c = GetParam();
    Rig rig(makeClip(1.0, kAudioOutputRate, 1, [](std::size_t, int) { return 0.4f; }));
    rig.source->volume = c.volume;
    rig.source->ignoreListenerVolume = c.ignoreListener;
    AudioListener::setVolume(c.listener);
    EXPECT_FLOAT_EQ(AudioListener::volume(), c.listener);
    rig.source->play();
    // Takes the voice past its fade-in, so the first sample compared below is at full gain
    // already.
    rig.w.step();
    for (float s : rig.mix(256)) ASSERT_NEAR(s, 0.4f * c.expected, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Volumes, MixedGain,
                         ::testing::Values(GainCase{1, 1, false, 1}, GainCase{0.5f, 1, false, 0.5f},
                                           GainCase{1, 0.25f, false, 0.25f}, GainCase{0.5f, 0.5f, false, 0.25f},
                                           GainCase{0.5f, 0, true, 0.5f}, GainCase{1, 0, false, 0}));

TEST(AudioMix, VolumeChangesGlideInsteadOfJumping) {
    Rig rig(makeClip(1.0, kAudioOutputRate, 1, [](std::size_t, int) { return 0.5f; }));
    rig.source->play();
    rig.w.step();
    rig.source->volume = 0;
    const auto out = rig.mix(480);
    EXPECT_GT(out[0], 0.49f);
    // Steps by 2 to compare neighbours of the left channel. A glide over 240 frames changes by 0.5
    // / 240, about 0.0021 a frame, under the 0.0025 allowed; a jump would be 0.5.
    for (std::size_t i = 2; i < out.size(); i += 2) ASSERT_LE(std::fabs(out[i] - out[i - 2]), 0.5f / 200);
    EXPECT_EQ(out[out.size() - 2], 0.0f) << "settled within 5 ms";
}

TEST(AudioMix, ResamplesByLinearInterpolation) {
    // A ramp at half the output rate: every other output sample falls halfway between two.
    Rig rig(
        makeClip(0.1, 24000, 2, [](std::size_t i, int c) { return (c ? -0.001f : 0.001f) * static_cast<float>(i); }));
    rig.source->play();
    // No world step comes before this mix: one would move the voice on and shift the ramp against
    // the index.
    const auto out = rig.mix(320);
    for (std::size_t i = 256; i < 320; ++i) { // past the start's 5 ms fade-in
        // Output frame 257 lies between clip frames 128 and 129, at 0.128 and 0.129, and gives
        // 0.1285, which is 0.0005 * 257. The right channel carries the negative, so swapped or
        // merged channels would show.
        EXPECT_NEAR(out[2 * i], 0.0005f * i, 1e-6f);
        EXPECT_NEAR(out[2 * i + 1], -0.0005f * i, 1e-6f);
    }
}

// Music keeps 16-bit samples: it reads, resamples and mixes as its float original does, to
// within one 16-bit step, and keeps no float copy.
TEST(AudioMix, ASixteenBitClipPlaysAsItsFloatOriginal) {
    // The channel number shifts the phase, so left and right differ and a mix-up of the two cannot
    // pass.
    const auto wave = [](std::size_t i, int c) {
        return 0.8f * std::sin(0.01f * static_cast<float>(i) + static_cast<float>(c));
    };
    const AudioClipPtr original = makeClip(0.1, 24000, 2, wave);
    const AudioClipPtr compact = AudioClip::create("test", {original->samples().begin(), original->samples().end()}, 2,
                                                   24000, AudioClip::Storage::Pcm16);
    ASSERT_EQ(compact->storage(), AudioClip::Storage::Pcm16);
    EXPECT_TRUE(compact->samples().empty());
    EXPECT_EQ(compact->pcm16().size(), original->samples().size());
    EXPECT_EQ(compact->frames(), original->frames());
    for (std::size_t i = 0; i < original->frames(); i += 97)
        for (int c = 0; c < 2; ++c) ASSERT_NEAR(compact->sample(i, c), original->sample(i, c), 1.0f / 32767);

    Rig a(original), b(compact);
    a.source->play();
    b.source->play();
    // 2000 output frames read 1000 of the clip's 2400 at half the rate, so the 16-bit path is also
    // tested between samples.
    const auto heard = a.mix(2000), heardCompact = b.mix(2000);
    float loudest = 0;
    for (std::size_t i = 0; i < heard.size(); ++i) {
        // Twice the tolerance of the stored samples, as reading between samples and scaling add
        // rounding of their own.
        ASSERT_NEAR(heardCompact[i], heard[i], 2.0f / 32767) << i;
        // Two silent mixes would agree perfectly; the peak shows there was something to compare.
        loudest = std::max(loudest, std::fabs(heard[i]));
    }
    EXPECT_GT(loudest, 0.5f) << "the comparison heard the clip";
}

TEST(AudioMix, OneShotsOverlapAndStopWithTheirSource) {
    Rig rig(makeClip(1.0, kAudioOutputRate, 1, [](std::size_t, int) { return 0.2f; }));
    rig.source->loop = true;
    rig.source->play();
    const auto blip = makeClip(0.1, kAudioOutputRate, 1, [](std::size_t, int) { return 0.1f; });
    rig.source->playOneShot(blip, 0.5f);
    rig.source->playOneShot(blip);
    rig.w.step();
    EXPECT_EQ(rig.mixer->playingVoiceCount(), 3u);
    // The three voices add up: the loop's 0.2, the first blip at half volume 0.05 and the second
    // at full volume 0.1.
    EXPECT_NEAR(rig.mix(16)[0], 0.2f + 0.05f + 0.1f, 1e-5f);

    // With the step above this makes 7, about 0.117 s, past the blips' 0.1 s.
    rig.w.step(6);
    EXPECT_EQ(rig.mixer->playingVoiceCount(), 1u) << "finished one-shots free their voices";
    EXPECT_TRUE(rig.source->isPlaying());

    rig.source->playOneShot(blip);
    // Ends the one-shot started just before as well as the loop, so no voice is left.
    rig.source->stop();
    rig.w.step();
    EXPECT_EQ(rig.mixer->playingVoiceCount(), 0u);
}

// ---------------------------------------------------------------- lifetime

TEST(AudioSourceLifetime, DestroyedOrDisabledSourcesFallSilent) {
    const auto clip = makeClip(1.0);
    test::TestWorld w;
    Object& destroyed = w->createObject("destroyed");
    Object& hidden = w->createObject("hidden");
    Object& disabled = w->createObject("disabled");
    std::vector<AudioSource*> sources;
    // Two voices for each of the three objects, a one-shot and a loop, make the six counted below.
    // The later play() leaves the one-shot running.
    for (Object* o : {&destroyed, &hidden, &disabled}) {
        auto& s = o->addComponent<AudioSource>();
        s.clip = clip;
        s.loop = true;
        s.playOneShot(clip);
        s.play();
        sources.push_back(&s);
    }
    w.step();
    AudioMixer& mixer = AudioMixer::of(w.world());
    EXPECT_EQ(mixer.playingVoiceCount(), 6u);

    // Three ways to silence a source: its object destroyed, its object hidden, the component
    // itself disabled. Both kinds of voice must end in each.
    w->destroy(destroyed);
    hidden.setActive(false);
    sources[2]->setEnabled(false);
    w.step(2);
    EXPECT_EQ(mixer.playingVoiceCount(), 0u);
    std::vector<float> out(960 * 2);
    mixer.mix(out);
    EXPECT_EQ(peak(out), 0.0f);

    sources[1]->play();
    EXPECT_FALSE(sources[1]->isPlaying()) << "a source on a hidden object plays nothing";
}

TEST(AudioSourceLifetime, PlayOnAwakeStartsWhenActivated) {
    test::TestWorld w;
    Object& o = w->createObject("jingle");
    // Hidden before the component is added, so playOnAwake has nothing to start yet.
    o.setActive(false);
    auto& s = o.addComponent<AudioSource>();
    s.clip = makeClip(0.5);
    s.playOnAwake = true;
    w.step();
    EXPECT_FALSE(s.isPlaying());
    o.setActive(true);
    // Playing starts within setActive(), with no world step in between.
    EXPECT_TRUE(s.isPlaying());
    w.step(30);
    EXPECT_FALSE(s.isPlaying());
}

TEST(AudioSourceLifetime, InstantiatedCopyHasItsOwnVoice) {
    test::TestWorld w;
    // The sound settings come from the template, but position and voice belong to the copy: with
    // starts 10 steps apart, the two times stay 10 steps apart.
    Object& prefab = w->createTemplate("speaker");
    auto& original = prefab.addComponent<AudioSource>();
    original.clip = makeClip(0.5);
    original.volume = 0.3f;
    Object& a = w->instantiate(prefab);
    Object& b = w->instantiate(prefab);
    auto* sa = a.getComponent<AudioSource>();
    auto* sb = b.getComponent<AudioSource>();
    ASSERT_TRUE(sa && sb);
    EXPECT_FLOAT_EQ(sb->volume, 0.3f);
    sa->play();
    w.step(10);
    sb->play();
    w.step(5);
    EXPECT_NEAR(sa->time(), 15 * kFrame, 1e-4);
    EXPECT_NEAR(sb->time(), 5 * kFrame, 1e-4);
}

// ---------------------------------------------------------------- a device pulling

// With a device pulling, the game sees what the device has consumed, and a change on its way to
// the device never flickers back.
TEST(AudioDeviceHandOff, GameSeesWhatTheDeviceConsumed) {
    Rig rig(makeClip(0.1));
    auto renderer = rig.mixer->renderer();
    renderer->setPulledByDevice(true);
    // 2400 stereo frames, 50 ms, half of the 0.1 s clip.
    std::vector<float> buffer(2400 * 2);

    rig.source->play();
    rig.w.step(3); // nothing pulled yet: the start is still on its way
    EXPECT_TRUE(rig.source->isPlaying());

    renderer->render(buffer.data(), 2400); // 50 ms heard
    // The position the device has reached is seen by the source at the next world step.
    rig.w.step();
    EXPECT_TRUE(rig.source->isPlaying());
    EXPECT_NEAR(rig.source->time(), 0.05, 1e-4);
    // A third of a second, more than the clip's length: with a device in charge, frames alone do
    // not move or end the sound.
    rig.w.step(20); // frames pass, but nothing more was heard
    EXPECT_NEAR(rig.source->time(), 0.05, 1e-4);

    // The second half uses up the clip; the step after it lets the source find out that it ended.
    renderer->render(buffer.data(), 2400);
    rig.w.step();
    EXPECT_FALSE(rig.source->isPlaying());
    EXPECT_GT(peak(buffer), 0.2f);
}

// A device thread pulls continuously while the game starts, changes and stops sources.
TEST(AudioDeviceHandOff, SurvivesAThreadPullingThroughout) {
    test::TestWorld w;
    auto& mixer = AudioMixer::of(w.world());
    auto renderer = mixer.renderer();
    renderer->setPulledByDevice(true);
    std::atomic<bool> running{true};
    std::atomic<float> loudest{0};
    // This thread touches the renderer, its own buffer and the two atomics, while the world and
    // its sources stay with the test's thread.
    std::thread device([&] {
        std::vector<float> buffer(256 * 2);
        while (running) {
            renderer->render(buffer.data(), 256);
            // A separate load and store are enough here because no other thread writes `loudest`.
            loudest = std::max(loudest.load(), peak(buffer));
        }
    });
    const auto clip = makeClip(0.05, 44100, 2, [](std::size_t i, int) { return 0.1f * std::sin(0.05f * i); });
    // Handles, not plain references, because one of the objects is destroyed midway; ifLive then
    // passes over it.
    std::vector<Ref<AudioSource>> sources;
    for (int i = 0; i < 24; ++i) {
        auto& s = w->createObject(std::to_string(i)).addComponent<AudioSource>();
        s.clip = clip;
        sources.emplace_back(s);
    }
    for (int frame = 0; frame < 600; ++frame) {
        ifLive(sources[static_cast<std::size_t>(frame) % sources.size()], [&](AudioSource& s) {
            switch (frame % 5) {
            case 0: s.play(); break;
            case 1: s.playOneShot(clip, 0.5f); break;
            // Pitches from 0.5 to 2 in steps of 0.25, changed whether or not the source is
            // playing.
            case 2: s.pitch = 0.5f + static_cast<float>(frame % 7) * 0.25f; break;
            case 3: s.setTime(0.01f); break;
            default:
                if (frame % 3 == 0) s.stop();
                break;
            }
        });
        // Destroys an object while the other thread keeps pulling, so its voices must end without
        // the renderer reaching into it.
        if (frame == 300) ifLive(sources[0], [&](AudioSource& s) { w->destroy(s.object()); });
        w.step();
    }
    // On a busy machine the device thread may not have run yet; keep one voice sounding until it
    // has been heard (bounded, so a broken hand-off still fails rather than hangs).
    ifLive(sources[1], [](AudioSource& s) {
        s.loop = true;
        s.pitch = 1;
        s.play();
    });
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (loudest.load() <= 0.0f && std::chrono::steady_clock::now() < giveUp) {
        w.step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    running = false;
    // Joined before the buffers and the world go away, and before the results are read. Use no
    // ASSERT between the thread's start and this line: leaving early would destroy a running
    // std::thread, which ends the process.
    device.join();
    EXPECT_GT(renderer->framesProduced(), 0u);
    EXPECT_GT(loudest.load(), 0.0f);
    EXPECT_LE(loudest.load(), 1.0f);
    EXPECT_EQ(w.log().count(LogLevel::Error), 0);
}

// ---------------------------------------------------------------- clicks, gapless queue, tap

TEST(AudioMix, StartsAndCutsFadeInsteadOfClicking) {
    // A full-scale square wave starts loud on its first sample: exactly what clicks when a voice
    // starts at full gain or stops dead.
    Rig rig(makeClip(1.0, kAudioOutputRate, 1, [](std::size_t i, int) { return (i / 4) % 2 ? 0.5f : -0.5f; }));
    rig.source->play();
    // 240 frames are exactly the 5 ms of the fade-in, so the last one is close to the wave's full
    // 0.5.
    std::vector<float> start = rig.mix(240);
    EXPECT_LT(std::fabs(start[0]), 0.01f) << "the first sample is nearly silent";
    EXPECT_GT(std::fabs(start[start.size() - 2]), 0.45f) << "full volume within 5 ms";
    rig.mix(2400);
    rig.source->stop();
    // 480 frames, twice the fade's length, so the buffer holds both the dying sound and the
    // silence after it. The last frame's left sample is at size - 2.
    const std::vector<float> cut = rig.mix(480);
    EXPECT_GT(peak(cut), 0.1f) << "the cut sound dies away";
    EXPECT_EQ(cut[cut.size() - 2], 0.0f) << "silent within 5 ms";
}

TEST(AudioMix, AQueuedClipFollowsOnTheVerySampleAfterTheEnd) {
    const AudioClipPtr a = makeClip(0.01, kAudioOutputRate, 1, [](std::size_t, int) { return 0.25f; });
    const AudioClipPtr b = makeClip(0.01, kAudioOutputRate, 1, [](std::size_t, int) { return -0.25f; });
    Rig rig(a);
    rig.source->play();
    rig.source->playNext(b);
    EXPECT_TRUE(rig.source->hasQueued());
    const std::vector<float> out = rig.mix(1200); // 480 of a, 480 of b, then silence
    // Two frames before the join the first clip is still at full level: a clip with a successor
    // does not fade out.
    EXPECT_NEAR(out[2 * 478], 0.25f, 1e-6f);
    // The second clip is at full level at once, without the fade-in that a fresh play() gets.
    EXPECT_NEAR(out[2 * 481], -0.25f, 1e-6f) << "no gap between the two";
    EXPECT_EQ(out[2 * 1000], 0.0f) << "b ends, nothing queued after it";
    // The change of clip shows after mix() alone, with no world step in between.
    EXPECT_EQ(rig.source->clip, b) << "the queued clip became the source's own";
    EXPECT_FALSE(rig.source->hasQueued());
}

TEST(AudioSourceTiming, AQueuedClipTakesOverOnTheHeadlessClock) {
    const AudioClipPtr a = makeClip(0.5);
    const AudioClipPtr b = makeClip(0.25);
    Rig rig(a);
    rig.source->play();
    rig.w.step();
    rig.source->playNext(b);
    // With the first step 0.617 s have passed; less the 0.5 s of the first clip, the second is at
    // 0.117 s, within a frame of the 0.1 expected.
    rig.w.advance(0.6);
    EXPECT_TRUE(rig.source->isPlaying()) << "never stopped in between";
    EXPECT_EQ(rig.source->clip, b);
    EXPECT_NEAR(rig.source->time(), 0.1f, kFrame + 1e-4);
    // Now at 0.817 s, past the 0.75 s that both clips last together.
    rig.w.advance(0.2);
    EXPECT_FALSE(rig.source->isPlaying());

    // play() and stop() drop what was queued.
    rig.source->clip = a;
    rig.source->play();
    rig.source->playNext(b);
    rig.source->stop();
    EXPECT_FALSE(rig.source->hasQueued());
}

TEST(AudioTapRecording, TheTapHearsWhatTheHeadlessClockPlays) {
    Rig rig(makeClip(0.5, kAudioOutputRate, 1, [](std::size_t, int) { return 0.25f; }));
    auto tap = std::make_shared<AudioTap>(kAudioOutputRate);
    // Set before the sound starts, so the tap receives it from its first sample.
    rig.mixer->setTap(tap);
    rig.source->play();
    rig.w.advance(0.25);
    std::vector<float> heard;
    tap->drain(heard);
    const std::size_t frames = heard.size() / kAudioOutputChannels;
    // A quarter of a second is 12000 frames, produced by the world's steps with no device and no
    // call to mix().
    EXPECT_NEAR(static_cast<double>(frames), 0.25 * kAudioOutputRate, 1.0);
    EXPECT_NEAR(heard[heard.size() - 2], 0.25f, 1e-6f);
    EXPECT_NEAR(rig.source->time(), 0.25f, 1e-3f) << "the clock still moves";
    EXPECT_EQ(tap->droppedFrames(), 0u);
}

} // namespace
} // namespace eng
