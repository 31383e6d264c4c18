#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/WavFile.hpp"

namespace eng {

class AudioMixer;
class AudioTap;

// Writes everything the mixer plays to a WAV file, so a run's sound can be checked afterwards:
// what a device plays when one pulls, else the mix the frames' clock moves through. Drain it once
// a frame, between frames; the file is complete when the recorder goes.
class AudioRecorder {
public:
    AudioRecorder(AudioMixer& mixer, const std::string& path);
    ~AudioRecorder();
    AudioRecorder(const AudioRecorder&) = delete;
    AudioRecorder& operator=(const AudioRecorder&) = delete;

    bool ok() const { return file_.isOpen(); }
    void drain();
    std::uint64_t framesWritten() const { return file_.framesWritten(); }

private:
    std::shared_ptr<AudioTap> tap_;
    WavWriter file_;
    std::vector<float> buffer_;
};

} // namespace eng
