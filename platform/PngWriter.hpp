#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// An RGBA8 picture, rows from the top.
struct Image {
    int width = 0, height = 0;
    std::vector<std::uint8_t> pixels;
};

// Writes a PNG (RGB; alpha is dropped). Writes to a temporary name first and renames, so a
// crash never leaves half a file under the real name.
bool writePng(const std::string& path, const Image& image);

} // namespace platform
