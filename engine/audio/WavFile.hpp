#pragma once
#include <cstdint>
#include <fstream>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace eng {

// Writes interleaved float samples as a 32-bit float WAV file, so what the mixer produced can be
// checked by ordinary audio tools. The header's sizes are filled in by close() (or the
// destructor); a file that was never closed still holds every sample written.
class WavWriter {
public:
    WavWriter() = default;
    ~WavWriter() { close(); }
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;

    bool open(const std::string& path, int channels, int sampleRate);
    void write(std::span<const float> interleaved);
    void close();
    bool isOpen() const { return out_.is_open(); }
    std::uint64_t framesWritten() const { return samples_ / static_cast<std::uint64_t>(channels_); }

private:
    void writeHeader();

    std::ofstream out_;
    int channels_ = 2;
    int sampleRate_ = 48000;
    std::uint64_t samples_ = 0;
};

struct WavData {
    int channels = 0;
    int sampleRate = 0;
    std::vector<float> samples; // interleaved
};

// Reads back a 32-bit float WAV file as written above; nullopt for anything else. The sizes in
// the header are checked against the file, so a damaged file cannot ask for more than it holds.
std::optional<WavData> readFloatWav(const std::string& path);

} // namespace eng
