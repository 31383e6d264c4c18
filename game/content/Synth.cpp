/*
 * Turns raw float samples into finished clips and holds the loops that work on whole buffers.
 * Tones are added into a buffer with addSine and shaped by applyRise and applyRelease; clip() then
 * levels the result, fades its edges and wraps it as mono audio. All of these change the caller's
 * samples in place, apart from clip(), which takes its own vector.
 */
#include "game/content/Synth.hpp"

#include <algorithm>
#include <cstring>

namespace game {

void Synth::normalize(std::vector<float>& samples, float peak) {
    // Eight running maxima, so the pass is not one long chain of compares.
    float lanes[8] = {};
    std::size_t i = 0;
    for (; i + 8 <= samples.size(); i += 8)
        for (int k = 0; k < 8; ++k) lanes[k] = std::max(lanes[k], std::fabs(samples[i + k]));
    for (; i < samples.size(); ++i) lanes[0] = std::max(lanes[0], std::fabs(samples[i]));
    const float loudest = *std::max_element(lanes, lanes + 8);
    // Silent or empty input stays as it is, which also avoids dividing by zero.
    if (loudest <= 0) return;
    const float gain = peak / loudest;
    for (float& s : samples) s *= gain;
}

// Fading comes after levelling, so it can only lower samples and none exceeds the peak.
eng::AudioClipPtr Synth::clip(const char* name, std::vector<float> samples, float peak, double fadeInSeconds,
                              double fadeOutSeconds) {
    normalize(samples, peak);
    fadeEdges(samples, 1, fadeInSeconds, fadeOutSeconds);
    return eng::AudioClip::create(name, std::move(samples), 1, kRate);
}

// Samples are interleaved and channels must not be 0. A fade-in of 4 frames multiplies by 0, 0.25,
// 0.5 and 0.75; the fade-out mirrors this from the last frame.
void Synth::fadeEdges(std::vector<float>& samples, int channels, double fadeInSeconds, double fadeOutSeconds) {
    const std::size_t total = samples.size() / static_cast<std::size_t>(channels);
    const std::size_t in = std::min(total, frames(fadeInSeconds));
    const std::size_t out = std::min(total, frames(fadeOutSeconds));
    for (std::size_t i = 0; i < in; ++i)
        for (int c = 0; c < channels; ++c) samples[i * channels + c] *= static_cast<float>(i) / static_cast<float>(in);
    for (std::size_t i = 0; i < out; ++i)
        for (int c = 0; c < channels; ++c)
            samples[(total - 1 - i) * channels + c] *= static_cast<float>(i) / static_cast<float>(out);
}

void Synth::addSine(float* out, std::size_t count, double hz, float amp, double decay, double phase) {
    // Eight samples a step in two vector registers: each lane is its own rotation, eight samples
    // on, so neighbouring samples never wait on each other.
    using Lanes = float __attribute__((vector_size(16)));
    constexpr int kStep = 8;
    const double w = 2 * kPi * hz / kRate;
    // An infinite decay, the default, means a constant level.
    const double fall = std::isfinite(decay) ? std::exp(-1.0 / (decay * kRate)) : 1.0;
    Lanes c[2], s[2];
    for (int k = 0; k < kStep; ++k) {
        const double gain = amp * std::pow(fall, k);
        c[k / 4][k % 4] = static_cast<float>(gain * std::cos(2 * kPi * phase + k * w));
        s[k / 4][k % 4] = static_cast<float>(gain * std::sin(2 * kPi * phase + k * w));
    }
    // Each lane moves eight samples at once, so angle and decay are both taken for eight.
    const double r = std::pow(fall, kStep);
    const float cw = static_cast<float>(r * std::cos(kStep * w));
    const float sw = static_cast<float>(r * std::sin(kStep * w));
    std::size_t i = 0;
    for (; i + kStep <= count; i += kStep) {
        for (int h = 0; h < 2; ++h) {
            Lanes block;
            std::memcpy(&block, out + i + 4 * h, sizeof block);
            block += s[h];
            std::memcpy(out + i + 4 * h, &block, sizeof block);
            // The new cosine waits in nc because the sine still needs the old one.
            const Lanes nc = c[h] * cw - s[h] * sw;
            s[h] = s[h] * cw + c[h] * sw;
            c[h] = nc;
        }
    }
    // The lanes already stand at sample i, so the last one to seven values are read straight from
    // them.
    for (int k = 0; i + k < count; ++k) out[i + k] += s[k / 4][k % 4];
}

void Synth::applyRise(float* out, std::size_t total, std::size_t count) {
    // A smoothstep: the raised cosine's shape to within 1 %, and cheap.
    count = std::min(count, total);
    const float step = 1.0f / static_cast<float>(std::max<std::size_t>(1, count));
    float x = 0;
    // With a count of 4 the factors are 0, 0.156, 0.5 and 0.844.
    for (std::size_t i = 0; i < count; ++i, x += step) out[i] *= x * x * (3.0f - 2.0f * x);
}

void Synth::applyRelease(float* out, std::size_t total, std::size_t held, std::size_t count, bool squared) {
    const float step = 1.0f / static_cast<float>(std::max<std::size_t>(1, count));
    const std::size_t end = std::min(total, held + count);
    float left = 1;
    if (squared) {
        for (std::size_t i = held; i < end; ++i, left -= step) out[i] *= left * left;
    } else {
        for (std::size_t i = held; i < end; ++i, left -= step) out[i] *= left;
    }
    // If held lies past the end, neither loop touches the buffer.
    for (std::size_t i = std::max(held, end); i < total; ++i) out[i] = 0;
}

} // namespace game
