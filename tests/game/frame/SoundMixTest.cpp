#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/AudioMixer.hpp"
#include "engine/audio/AudioRecorder.hpp"
#include "engine/audio/AudioTypes.hpp"
#include "engine/audio/WavFile.hpp"
#include "engine/core/World.hpp"
#include "game/content/SynthBank.hpp"
#include "game/frame/AudioManager.hpp"
#include "game/scenes/SceneAudio.hpp"
#include "support/TestWorld.hpp"

namespace game {
namespace {

// A click is a jump between neighbouring samples that stands out from the steps around it: the
// sounds' own sharp edges come with equally steep neighbours, a voice that starts, stops or is
// cut at full gain jumps once. Returns the worst such jump (as a multiple of the steps around
// it, 0 when none exceeds the floor) and where it is.
struct Click {
    float ratio = 0;
    float size = 0;
    std::size_t frame = 0;
};

Click worstClick(const std::vector<float>& samples, const std::vector<bool>& skip) {
    constexpr std::size_t kAround = 48; // 1 ms either side
    constexpr float kFloor = 0.05f;     // jumps smaller than this are inaudible as clicks
    const std::size_t frames = samples.size() / 2;
    Click worst;
    for (int c = 0; c < 2; ++c) {
        std::vector<float> step(frames, 0.0f);
        for (std::size_t i = 1; i < frames; ++i) step[i] = std::fabs(samples[2 * i + c] - samples[2 * (i - 1) + c]);
        for (std::size_t i = kAround; i + kAround < frames; ++i) {
            if (step[i] < kFloor || skip[i]) continue;
            float around = 0;
            for (std::size_t j = i - kAround; j <= i + kAround; ++j)
                if (j != i) around += step[j];
            around /= 2 * kAround;
            const float ratio = step[i] / std::max(around, 1e-4f);
            if (ratio > worst.ratio) worst = {ratio, step[i], i};
        }
    }
    return worst;
}

TEST(SoundMix, AScriptedMinuteOfPlayHasNoClickAndNoClipping) {
    const std::string path =
        (std::filesystem::temp_directory_path() /
         ("soundmix_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".wav"))
            .string();
    std::vector<double> starts; // seconds at which an effect started
    {
        eng::test::TestWorld w;
        buildAudioManager(w.world(), {"music_house", "music_menu"});
        SynthBank& bank = SynthBank::of(w.world());
        std::vector<eng::AudioClipPtr> effects;
        for (const char* name : {"click", "coin", "pour", "water", "brush", "bark", "cheer", "whoosh"})
            effects.push_back(bank.clip(name));

        eng::AudioRecorder recorder(eng::AudioMixer::of(w.world()), path);
        ASSERT_TRUE(recorder.ok());
        const int frames = 60 * 60;
        for (int frame = 0; frame < frames; ++frame) {
            const double now = w->time().realtime();
            const auto play = [&](const eng::AudioClipPtr& clip) {
                AudioManager::PlaySound(clip);
                starts.push_back(now);
            };
            if (frame % 21 == 0) { // a button press every 0.35 s
                AudioManager::PlayButtonClick();
                starts.push_back(now);
            }
            if (frame % 120 == 60) // every two seconds, everything at once: five busy, one cut
                for (int i = 0; i < 6; ++i) play(effects[static_cast<std::size_t>((frame / 120 + i) % effects.size())]);
            if (frame % 37 == 5) play(effects[static_cast<std::size_t>(frame % effects.size())]);
            if (frame % 600 == 300) AudioManager::PauseMusic(); // a kennel door opens
            if (frame % 600 == 420) AudioManager::ResumeMusic();
            if (frame == 1800) AudioManager::SetMusicVolume(0); // the night change
            if (frame == 1890) AudioManager::SetMusicVolume(1);
            if (frame == 2400) AudioManager::SetSFXVolume(0); // the sound switch, off and on
            if (frame == 2460) AudioManager::SetSFXVolume(1);
            if (frame == 3000) AudioManager::instance->musicSource->play(); // the music cut and restarted
            w.step();
            recorder.drain();
        }
    }
    const auto wav = eng::readFloatWav(path);
    std::filesystem::remove(path);
    ASSERT_TRUE(wav.has_value());
    ASSERT_EQ(wav->channels, 2);
    const std::size_t frames = wav->samples.size() / 2;
    EXPECT_NEAR(static_cast<double>(frames) / eng::kAudioOutputRate, 60.0, 0.05);

    // Outside the first few milliseconds of each effect (its own attack), nothing clicks, and the
    // limiter keeps every sample inside -1..1.
    std::vector<bool> attack(frames, false);
    for (double t : starts) {
        const auto from = static_cast<std::size_t>(t * eng::kAudioOutputRate);
        for (std::size_t i = from; i < std::min(frames, from + eng::kAudioOutputRate / 100); ++i) attack[i] = true;
    }
    float peak = 0;
    for (float s : wav->samples) peak = std::max(peak, std::fabs(s));
    const Click click = worstClick(wav->samples, attack);
    EXPECT_LT(peak, 0.95f) << "clipped, or nearly";
    EXPECT_GT(peak, 0.2f) << "the minute was heard at all";
    EXPECT_LT(click.ratio, 8.0f) << "a click of " << click.size << " at "
                                 << static_cast<double>(click.frame) / eng::kAudioOutputRate << " s";
}

} // namespace
} // namespace game
