#include "engine/audio/AudioClip.hpp"

#include <algorithm>
#include <cmath>

namespace eng {

AudioClip::AudioClip(std::string name, std::vector<float> samples, int channels, int sampleRate, Storage storage)
    : name_(std::move(name)), samples_(std::move(samples)), channels_(std::clamp(channels, 1, 2)),
      sampleRate_(std::clamp(sampleRate, 1000, 384000)), storage_(storage) {
    // A partial last frame is dropped; anything not finite or out of range is made safe here,
    // so the mixer never has to check.
    samples_.resize(samples_.size() - samples_.size() % static_cast<std::size_t>(channels_));
    for (float& s : samples_) s = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
    frames_ = samples_.size() / static_cast<std::size_t>(channels_);
    if (storage_ == Storage::Pcm16) {
        pcm16_.resize(samples_.size());
        for (std::size_t i = 0; i < samples_.size(); ++i)
            pcm16_[i] = static_cast<std::int16_t>(std::lround(samples_[i] * 32767.0f));
        std::vector<float>().swap(samples_);
    }
}

std::shared_ptr<const AudioClip> AudioClip::create(std::string name, std::vector<float> samples, int channels,
                                                   int sampleRate, Storage storage) {
    return std::make_shared<const AudioClip>(std::move(name), std::move(samples), channels, sampleRate, storage);
}

} // namespace eng
