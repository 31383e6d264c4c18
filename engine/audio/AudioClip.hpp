#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace eng {

// Immutable PCM sound: samples in -1..1, mono or interleaved stereo, at any sample rate. Kept as
// floats, or, for long clips such as music, as 16-bit values in half the memory (a 16-bit step
// is far below what the ear hears under music). Shared by every source that plays it; the mixer
// keeps it alive while a voice uses it.
class AudioClip {
public:
    enum class Storage { Float, Pcm16 };

    AudioClip(std::string name, std::vector<float> samples, int channels, int sampleRate,
              Storage storage = Storage::Float);

    static std::shared_ptr<const AudioClip> create(std::string name, std::vector<float> samples, int channels,
                                                   int sampleRate, Storage storage = Storage::Float);

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int sampleRate() const { return sampleRate_; }
    Storage storage() const { return storage_; }
    // Sample frames (one value per channel each).
    std::size_t frames() const { return frames_; }
    double length() const { return static_cast<double>(frames_) / sampleRate_; }
    // The samples of a Float clip (empty for a Pcm16 one).
    std::span<const float> samples() const { return samples_; }
    // The samples of a Pcm16 clip, -32767..32767 for -1..1 (empty for a Float one).
    std::span<const std::int16_t> pcm16() const { return pcm16_; }
    static constexpr float kPcm16Scale = 1.0f / 32767.0f;
    // Channel 0 for mono clips whatever `channel` asks.
    float sample(std::size_t frame, int channel) const {
        const std::size_t i =
            frame * static_cast<std::size_t>(channels_) + static_cast<std::size_t>(channel < channels_ ? channel : 0);
        return storage_ == Storage::Pcm16 ? static_cast<float>(pcm16_[i]) * kPcm16Scale : samples_[i];
    }

private:
    std::string name_;
    std::vector<float> samples_;
    std::vector<std::int16_t> pcm16_;
    int channels_;
    int sampleRate_;
    Storage storage_;
    std::size_t frames_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

} // namespace eng
