/*
 * Turns an RGBA picture into an RGB PNG on disk: the size is checked, alpha dropped, the folder
 * made, and the file encoded under a side name before it is renamed. A failed encode or rename
 * returns false after trying to remove the side file.
 */
#include "platform/PngWriter.hpp"

#include <filesystem>

// A private copy of the encoder (other files may include stb too); its own warnings are not ours.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace platform {

bool writePng(const std::string& path, const Image& image) {
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4)
        return false;
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 3);
    for (std::size_t i = 0, j = 0; i < image.pixels.size(); i += 4, j += 3) {
        rgb[j] = image.pixels[i];
        rgb[j + 1] = image.pixels[i + 1];
        rgb[j + 2] = image.pixels[i + 2];
    }
    std::error_code ec;
    const std::filesystem::path target(path);
    // An error here is not acted on; a folder that is still missing makes the encoder fail below.
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
    const std::string temp = path + ".part";
    if (!stbi_write_png(temp.c_str(), image.width, image.height, 3, rgb.data(), image.width * 3)) {
        std::filesystem::remove(temp, ec);
        return false;
    }
    // The side file lies in the target's own folder, so this is a rename within one directory, and
    // it replaces an older file of that name.
    std::filesystem::rename(temp, target, ec);
    if (ec) {
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

} // namespace platform
