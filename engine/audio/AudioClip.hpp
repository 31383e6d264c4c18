#pragma once
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace eng {

// Immutable PCM sound: float samples in -1..1, mono or interleaved stereo, at any sample rate.
// Shared by every source that plays it; the mixer keeps it alive while a voice uses it.
class AudioClip {
public:
    AudioClip(std::string name, std::vector<float> samples, int channels, int sampleRate);

    static std::shared_ptr<const AudioClip> create(std::string name, std::vector<float> samples, int channels,
                                                   int sampleRate);

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int sampleRate() const { return sampleRate_; }
    // Sample frames (one value per channel each).
    std::size_t frames() const { return frames_; }
    double length() const { return static_cast<double>(frames_) / sampleRate_; }
    std::span<const float> samples() const { return samples_; }
    // Channel 0 for mono clips whatever `channel` asks.
    float sample(std::size_t frame, int channel) const {
        return samples_[frame * static_cast<std::size_t>(channels_) +
                        static_cast<std::size_t>(channel < channels_ ? channel : 0)];
    }

private:
    std::string name_;
    std::vector<float> samples_;
    int channels_;
    int sampleRate_;
    std::size_t frames_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

} // namespace eng
