#include "engine/audio/AudioRecorder.hpp"

#include "engine/audio/AudioMixer.hpp"
#include "engine/audio/AudioRenderer.hpp"

namespace eng {

namespace {
// Enough for a few long frames (a scene load) before the main thread drains it.
constexpr std::size_t kTapSeconds = 4;
} // namespace

AudioRecorder::AudioRecorder(AudioMixer& mixer, const std::string& path)
    : tap_(std::make_shared<AudioTap>(kTapSeconds * kAudioOutputRate)) {
    if (!file_.open(path, kAudioOutputChannels, kAudioOutputRate)) return;
    mixer.setTap(tap_);
}

AudioRecorder::~AudioRecorder() {
    drain();
    file_.close();
}

void AudioRecorder::drain() {
    buffer_.clear();
    tap_->drain(buffer_);
    file_.write(buffer_);
}

} // namespace eng
