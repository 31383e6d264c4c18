/*
 * Measures the synthesised clips as plain sample data, without playing them. The parameterised
 * cases check name, format, length and loudness clip by clip; two further tests look at the edges,
 * where effects must be at rest and looping music must join up. These read from one shared bank,
 * while the last test takes a world's own bank to check caching and counting.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/content/SynthBank.hpp"
#include "support/TestWorld.hpp"

namespace game {
namespace {

struct ClipCase {
    // Also the suffix of the generated test's name, so it must be unique and hold only letters,
    // digits and underscores.
    const char* name;
    double seconds;
    int channels;
};

// The bank is shared by the cases below: making it once keeps the suite quick.
SynthBank& bank() {
    // Made on the first call and kept until the program ends, so it may already hold clips when a
    // test starts. A test that counts clips needs another bank.
    static SynthBank shared;
    return shared;
}

class SynthClip : public ::testing::TestWithParam<ClipCase> {};

TEST_P(SynthClip, IsAudibleInRangeAndOfItsLength) {
    const ClipCase& c = GetParam();
    const eng::AudioClipPtr clip = bank().clip(c.name);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), c.name);
    EXPECT_EQ(clip->sampleRate(), 48000);
    EXPECT_EQ(clip->channels(), c.channels);
    // The tolerance of a millisecond is 48 frames at 48000 frames a second.
    EXPECT_NEAR(clip->length(), c.seconds, 1e-3);

    double energy = 0;
    float loudest = 0;
    for (std::size_t i = 0; i < clip->frames(); ++i)
        for (int channel = 0; channel < clip->channels(); ++channel) {
            const float s = clip->sample(i, channel);
            energy += static_cast<double>(s) * s;
            loudest = std::max(loudest, std::fabs(s));
        }
    // The mean runs over the samples of all channels, so a stereo clip divides by twice its frames
    // and is held to the same limit as a mono one.
    const double rms = std::sqrt(energy / static_cast<double>(clip->frames() * clip->channels()));
    EXPECT_GT(rms, 0.02) << "audible";
    EXPECT_LE(loudest, 0.9f) << "headroom left for the mix";
    EXPECT_GT(loudest, 0.3f);
}

INSTANTIATE_TEST_SUITE_P(Bank, SynthClip,
                         ::testing::Values(ClipCase{"click", 0.07, 1}, ClipCase{"coin", 0.55, 1},
                                           ClipCase{"pour", 1.3, 1}, ClipCase{"water", 1.5, 1},
                                           ClipCase{"brush", 0.95, 1}, ClipCase{"bark", 0.32, 1},
                                           ClipCase{"cheer", 1.2, 1}, ClipCase{"whoosh", 0.65, 1},
                                           ClipCase{"music_house", 16.0, 2}, ClipCase{"music_menu", 24.0, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SynthBankTest, EffectsStartAndEndAtRest) {
    for (const char* name : {"click", "coin", "pour", "water", "brush", "bark", "cheer", "whoosh"}) {
        const auto samples = bank().clip(name)->samples();
        // A one-shot effect that began or stopped away from zero would jump from or to silence,
        // which is heard as a click.
        EXPECT_LT(std::fabs(samples.front()), 1e-3f) << name;
        EXPECT_LT(std::fabs(samples.back()), 1e-3f) << name;
    }
}

// Looping music must not click where it wraps: the step from the last frame to the first is no
// bigger than the music's ordinary steps.
TEST(SynthBankTest, MusicLoopsEndWhereTheyBegin) {
    for (const char* name : {"music_house", "music_menu"}) {
        const auto clip = bank().clip(name);
        const std::size_t last = clip->frames() - 1;
        for (int c = 0; c < 2; ++c) {
            double typical = 0;
            for (std::size_t i = 1; i <= last; ++i) typical += std::fabs(clip->sample(i, c) - clip->sample(i - 1, c));
            // There are as many steps as the index of the last frame: frames 0 to 3 have three
            // steps between them.
            typical /= static_cast<double>(last);
            const double wrap = std::fabs(clip->sample(0, c) - clip->sample(last, c));
            EXPECT_LT(wrap, 0.02) << name << " channel " << c;
            // The fixed limit alone would let a quiet clip jump. With an average step of 0.002 the
            // wrap must stay below 0.008, well under 0.02.
            EXPECT_LT(wrap, 4 * typical) << name << " channel " << c;
        }
    }
}

TEST(SynthBankTest, KeepsClipsByNameInTheWorld) {
    eng::test::TestWorld w;
    SynthBank& worldBank = SynthBank::of(w.world());
    EXPECT_EQ(&worldBank, &SynthBank::of(w.world()));
    const auto coin = worldBank.clip("coin");
    EXPECT_EQ(coin, worldBank.clip("coin")) << "made once, then shared";
    EXPECT_EQ(worldBank.clip("moo"), nullptr);
    // Neither the repeated request for the coin nor the unknown name adds to the count.
    EXPECT_EQ(worldBank.madeCount(), 1u);
}

} // namespace
} // namespace game
