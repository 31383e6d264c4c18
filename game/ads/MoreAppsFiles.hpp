#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The more-apps page's cache on disk: the descriptor text and one JPEG per icon, all inside the
// data folder.
namespace game::moreapps {

struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba; // rows from the top
};

// Decodes a PNG or JPEG of at most kMaxIconBytes and kMaxIconSide pixels a side; the size is
// read from the header before any pixel is decoded.
std::optional<Picture> decodeIcon(std::string_view bytes, std::string& error);
std::string encodeJpeg(const Picture& picture, int quality = 90);

// folder / (name + ".png"), but only for a valid icon name and only when the joined path
// stays directly in the folder. (The cache keeps the ".png" ending the page has always used,
// though the bytes are JPEG; the decoder reads by content.)
std::optional<std::filesystem::path> iconFile(const std::filesystem::path& folder, std::string_view iconName);

// The whole file, or nothing when it is missing, not a regular file or longer than maxBytes.
std::optional<std::string> readFileCapped(const std::filesystem::path& path, std::size_t maxBytes);
// Writes beside the target and renames over it, so a reader sees the old file or the new one.
// No fsync: everything here can be downloaded again, and the frame must not wait on the disk.
bool replaceFile(const std::filesystem::path& path, std::string_view bytes, std::string& error);
// Renames a damaged file to "<name>.bad" (replacing an older one), so it is kept, not reused.
void moveAside(const std::filesystem::path& path);

} // namespace game::moreapps
