#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace eng {
class AudioMixer;
class AudioRenderer;
class Log;
} // namespace eng

namespace platform {

// Plays the mixer through an SDL audio device: 48 kHz float stereo, pulled on SDL's audio thread.
// When no device opens it falls back to SDL's silent "dummy" driver (one warning), so the game
// runs the same everywhere. Muted, no device is opened and the mixer keeps moving its voices on
// by the frame time, so sounds still start, end and report their time.
class SdlAudioOutput {
public:
    // Frames a device buffer holds: 256 is 5.3 ms at 48 kHz. A piano key is heard within 30 ms of
    // the finger with it (docs/benchmarks.md, "Sound in time"); 128 would save 5 ms more, but
    // leaves the mixer 2.7 ms to be scheduled on two cores the software rasteriser keeps busy.
    static constexpr int kDefaultBufferFrames = 256;

    explicit SdlAudioOutput(int bufferFrames = kDefaultBufferFrames) : wantedFrames_(bufferFrames) {}
    ~SdlAudioOutput();
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    // False only when not even the dummy driver opens (logged as an error); the game then runs
    // as if muted.
    bool start(eng::AudioMixer& mixer, bool mute, eng::Log& log);
    void stop();

    bool deviceOpen() const { return device_ != 0; }
    // The SDL driver in use ("pulseaudio", "alsa", "dummy", ...), empty when none is open.
    const std::string& driver() const { return driver_; }
    // The buffer the open device really pulls, in frames (0 when none is open).
    int bufferFrames() const { return bufferFrames_; }

private:
    bool open(std::string& reason);
    void close();

    std::shared_ptr<eng::AudioRenderer> renderer_;
    int wantedFrames_;
    int bufferFrames_ = 0;
    std::uint32_t device_ = 0;
    std::string driver_;
    bool subsystem_ = false;
};

} // namespace platform
