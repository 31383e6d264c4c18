#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/content/Synth.hpp"
#include "game/content/SynthInstruments.hpp"

namespace game {
namespace {

// The pitch of a clip by autocorrelation over its ringing part: the shortest lag that repeats the
// wave nearly as well as the best one (so a strong second harmonic is not taken for the note).
double pitchOf(const eng::AudioClipPtr& clip) {
    const auto s = clip->samples();
    const std::size_t from = Synth::frames(0.05), count = Synth::frames(0.25);
    std::vector<double> score(700, 0);
    double best = 0;
    for (std::size_t lag = 40; lag < score.size(); ++lag) {
        double sum = 0, norm = 0;
        for (std::size_t i = from; i < from + count; ++i) {
            sum += s[i] * s[i + lag];
            norm += s[i] * s[i];
        }
        score[lag] = sum / norm;
        best = std::max(best, score[lag]);
    }
    for (std::size_t lag = 41; lag + 1 < score.size(); ++lag)
        if (score[lag] >= 0.9 * best && score[lag] >= score[lag - 1] && score[lag] >= score[lag + 1]) {
            // Parabolic peak for a fraction of a sample.
            const double a = score[lag - 1], b = score[lag], c = score[lag + 1];
            const double shift = 0.5 * (a - c) / (a - 2 * b + c);
            return Synth::kRate / (static_cast<double>(lag) + shift);
        }
    return 0;
}

TEST(SynthInstruments, EachSampleIsTunedToItsNote) {
    struct Case {
        eng::AudioClipPtr clip;
        double hz;
        const char* name;
    };
    const Case cases[] = {{SynthInstruments::piano(), SynthInstruments::kPianoHz, "piano"},
                          {SynthInstruments::harp(), SynthInstruments::kHarpHz, "harp"},
                          {SynthInstruments::marimba(), SynthInstruments::kMarimbaHz, "marimba"},
                          {SynthInstruments::guitar(Synth::hz(57), 1.0), Synth::hz(57), "guitar A3"},
                          {SynthInstruments::guitar(Synth::hz(76), 1.0), Synth::hz(76), "guitar E5"}};
    for (const Case& c : cases) {
        const double cents = 1200 * std::log2(pitchOf(c.clip) / c.hz);
        EXPECT_LT(std::fabs(cents), 5) << c.name << " is " << cents << " cents off";
        EXPECT_LE(std::fabs(*std::max_element(c.clip->samples().begin(), c.clip->samples().end(),
                                              [](float a, float b) { return std::fabs(a) < std::fabs(b); })),
                  1.0f)
            << c.name << " clips";
    }
}

} // namespace
} // namespace game
