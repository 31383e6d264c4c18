/*
 * Checks which clock moves a playing voice on: the audio device while one is open, otherwise the
 * world's frame time. Each test builds a Speaker, starts an SdlAudioOutput on its mixer and
 * watches isPlaying(). The driver is chosen through SDL_AUDIODRIVER, which has to be set before
 * start().
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "engine/audio/AudioMixer.hpp"
#include "engine/audio/AudioSource.hpp"
#include "platform/audio/SdlAudioOutput.hpp"
#include "support/TestWorld.hpp"

namespace {

// A constant level of 0.3 in one channel at 48000 Hz, so tone(0.5) holds 24000 samples.
eng::AudioClipPtr tone(double seconds) {
    std::vector<float> samples(static_cast<std::size_t>(seconds * 48000), 0.3f);
    return eng::AudioClip::create("tone", std::move(samples), 1, 48000);
}

// The world must stay the first member, since the mixer and the source are both made from it.
struct Speaker {
    eng::test::TestWorld w;
    eng::AudioMixer& mixer = eng::AudioMixer::of(w.world());
    eng::AudioSource& source = w->createObject("speaker").addComponent<eng::AudioSource>();
};

class SdlAudioOutputTest : public ::testing::Test {
protected:
    void SetUp() override { setenv("SDL_AUDIODRIVER", "dummy", 1); }
    // Puts the driver name back, because a test may have replaced it.
    void TearDown() override { setenv("SDL_AUDIODRIVER", "dummy", 1); }
};

TEST_F(SdlAudioOutputTest, DeviceClockDrivesTheVoices) {
    Speaker s;
    // Declared after the speaker, so it is destroyed first, while the mixer it was started with
    // still exists.
    platform::SdlAudioOutput output;
    ASSERT_TRUE(output.start(s.mixer, false, s.w->log()));
    EXPECT_TRUE(output.deviceOpen());
    EXPECT_EQ(output.driver(), "dummy");

    // A 3 s tone and 4 s of frame time run in a moment: if frames drove the voice it would be over.
    // (The margin keeps a slow, loaded machine from hearing the whole tone during those frames.)
    s.source.clip = tone(3.0);
    s.source.play();
    s.w.step(240);
    EXPECT_TRUE(s.source.isPlaying());

    const auto start = std::chrono::steady_clock::now();
    auto elapsed = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
    // The 10 s limit ends the loop if the voice never stops, and the check below then fails
    // instead of hanging.
    while (s.source.isPlaying() && elapsed() < 10) {
        SDL_Delay(10);
        s.w.step();
    }
    EXPECT_FALSE(s.source.isPlaying());
    EXPECT_GT(elapsed(), 0.5) << "the dummy device consumes samples in real time";
    EXPECT_GT(s.mixer.renderer()->framesProduced(), 24000u);

    output.stop();
    EXPECT_FALSE(output.deviceOpen());
    s.source.play(); // back on the frame clock
    s.w.step(200);   // past the tone's 3 s
    EXPECT_FALSE(s.source.isPlaying());
    EXPECT_EQ(s.w.log().count(eng::LogLevel::Warning), 0);
}

TEST_F(SdlAudioOutputTest, FallsBackToTheDummyDriverWithOneWarning) {
    // An unknown driver name makes the first choice fail, yet start() must still succeed.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    Speaker s;
    platform::SdlAudioOutput output;
    ASSERT_TRUE(output.start(s.mixer, false, s.w->log()));
    EXPECT_TRUE(output.deviceOpen());
    EXPECT_EQ(output.driver(), "dummy");
    EXPECT_EQ(s.w.log().count(eng::LogLevel::Warning), 1);
    EXPECT_EQ(s.w.log().count(eng::LogLevel::Error), 0);
}

TEST_F(SdlAudioOutputTest, MutedOpensNothingAndVoicesStillAdvance) {
    Speaker s;
    platform::SdlAudioOutput output;
    ASSERT_TRUE(output.start(s.mixer, true, s.w->log()));
    EXPECT_FALSE(output.deviceOpen());
    s.source.clip = tone(0.5);
    s.source.play();
    // At 60 frames a second the 0.5 s tone lasts 30 frames: still playing after 29, over after one
    // more.
    s.w.step(29);
    EXPECT_TRUE(s.source.isPlaying());
    s.w.step();
    EXPECT_FALSE(s.source.isPlaying());
}

} // namespace
