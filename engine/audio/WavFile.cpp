/*
 * Streams float samples to disk behind a fixed 44-byte header and loads such files back. Opening
 * writes a header with zero sizes to reserve its place, writing appends samples and counts them,
 * and closing goes back to the start to write the header again with the final count. The reader
 * accepts just this layout, with no extra chunks.
 */
#include "engine/audio/WavFile.hpp"

#include <cstring>
#include <filesystem>

namespace eng {

namespace {

constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint32_t kHeaderBytes = 44;
// Leaves room for the header, so the RIFF size, which is the data size plus 36, still fits in 32
// bits.
constexpr std::uint64_t kMaxDataBytes = 0xFFFFFFFFull - kHeaderBytes;

// Splits the value by shifts, low byte first, so the result doesn't depend on the host's byte
// order.
void put16(std::ofstream& out, std::uint16_t v) {
    const char b[2] = {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
    out.write(b, 2);
}

void put32(std::ofstream& out, std::uint32_t v) {
    const char b[4] = {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF),
                       static_cast<char>((v >> 16) & 0xFF), static_cast<char>(v >> 24)};
    out.write(b, 4);
}

std::uint32_t get32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

std::uint16_t get16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

} // namespace

bool WavWriter::open(const std::string& path, int channels, int sampleRate) {
    // Has to come before the fields change: finishing a file that is still open writes its header
    // from them.
    close();
    channels_ = channels;
    sampleRate_ = sampleRate;
    samples_ = 0;
    out_.open(path, std::ios::binary | std::ios::trunc);
    if (!out_) return false;
    writeHeader();
    return static_cast<bool>(out_);
}

void WavWriter::writeHeader() {
    // samples_ counts single floats, not frames: one second of 48000 Hz stereo is 96000 samples,
    // so 384000 data bytes and a RIFF size of 384036.
    const std::uint64_t dataBytes = std::min<std::uint64_t>(samples_ * sizeof(float), kMaxDataBytes);
    out_.write("RIFF", 4);
    put32(out_, static_cast<std::uint32_t>(dataBytes + kHeaderBytes - 8));
    out_.write("WAVEfmt ", 8);
    put32(out_, 16);
    put16(out_, kFormatFloat);
    put16(out_, static_cast<std::uint16_t>(channels_));
    put32(out_, static_cast<std::uint32_t>(sampleRate_));
    // Bytes per second, then bytes per frame: 48000 Hz stereo gives 384000 and 8.
    put32(out_, static_cast<std::uint32_t>(sampleRate_ * channels_ * static_cast<int>(sizeof(float))));
    put16(out_, static_cast<std::uint16_t>(channels_ * static_cast<int>(sizeof(float))));
    put16(out_, 32);
    out_.write("data", 4);
    put32(out_, static_cast<std::uint32_t>(dataBytes));
}

void WavWriter::write(std::span<const float> interleaved) {
    if (!out_.is_open() || interleaved.empty()) return;
    static_assert(sizeof(float) == 4);
    // Little-endian hosts only, as everything this game runs on.
    out_.write(reinterpret_cast<const char*>(interleaved.data()),
               static_cast<std::streamsize>(interleaved.size() * sizeof(float)));
    samples_ += interleaved.size();
}

void WavWriter::close() {
    if (!out_.is_open()) return;
    // The second header is as long as the first, so it replaces it without touching the samples.
    out_.seekp(0);
    writeHeader();
    out_.close();
}

std::optional<WavData> readFloatWav(const std::string& path) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec || size < kHeaderBytes) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    unsigned char h[kHeaderBytes];
    if (!in.read(reinterpret_cast<char*>(h), kHeaderBytes)) return std::nullopt;
    if (std::memcmp(h, "RIFF", 4) != 0 || std::memcmp(h + 8, "WAVEfmt ", 8) != 0 || std::memcmp(h + 36, "data", 4) != 0)
        return std::nullopt;
    WavData wav;
    wav.channels = get16(h + 22);
    wav.sampleRate = static_cast<int>(get32(h + 24));
    const std::uint32_t dataBytes = get32(h + 40);
    // The subtraction can't wrap, because files shorter than the header were turned away above.
    if (get16(h + 20) != kFormatFloat || get16(h + 34) != 32 || wav.channels < 1 || wav.channels > 8 ||
        dataBytes % 4 != 0 || dataBytes > size - kHeaderBytes)
        return std::nullopt;
    wav.samples.resize(dataBytes / 4);
    if (!in.read(reinterpret_cast<char*>(wav.samples.data()), dataBytes)) return std::nullopt;
    return wav;
}

} // namespace eng
