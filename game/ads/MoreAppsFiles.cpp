/*
 * Turns icon bytes into RGBA pixels and back into JPEG, and moves the cache's files to and from
 * disk. The functions share no state: each gets what it needs as arguments and reports failure
 * through an empty optional or false, some with a text in the error parameter. A downloaded icon
 * passes through decodeIcon, encodeJpeg and replaceFile; a cached one comes back through
 * readFileCapped and decodeIcon, so both meet the same limits. File system calls take an
 * error_code, so a missing or locked file becomes a return value and not an exception.
 */
#include "game/ads/MoreAppsFiles.hpp"

#include <fstream>
#include <system_error>

#include "game/ads/MoreAppsTypes.hpp"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wdouble-promotion"
#endif
#include <stb_image.h>
#include <stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace game::moreapps {

std::optional<Picture> decodeIcon(std::string_view bytes, std::string& error) {
    // Runs before the length is narrowed to int, the type the stb calls take.
    if (bytes.empty() || bytes.size() > kMaxIconBytes) {
        error = "icon of " + std::to_string(bytes.size()) + " bytes";
        return std::nullopt;
    }
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = static_cast<int>(bytes.size());
    int w = 0, h = 0, channels = 0;
    if (!stbi_info_from_memory(data, length, &w, &h, &channels)) {
        error = "not a PNG or JPEG picture";
        return std::nullopt;
    }
    if (w <= 0 || h <= 0 || w > kMaxIconSide || h > kMaxIconSide) {
        error = "icon of " + std::to_string(w) + "x" + std::to_string(h) + " pixels";
        return std::nullopt;
    }
    // The last argument asks for four channels whatever the file holds, so a grey or RGB picture
    // also arrives as RGBA. The channels variable still receives the file's own count and is not
    // used for sizes.
    stbi_uc* pixels = stbi_load_from_memory(data, length, &w, &h, &channels, 4);
    if (!pixels) {
        error = std::string("picture cannot be decoded: ") + stbi_failure_reason();
        return std::nullopt;
    }
    // The cast comes first so the whole product is computed in size_t. The vector holds a copy,
    // which is why stb's buffer can be freed on the next line.
    Picture picture{w, h, std::vector<std::uint8_t>(pixels, pixels + static_cast<std::size_t>(w) * h * 4)};
    stbi_image_free(pixels);
    return picture;
}

std::string encodeJpeg(const Picture& picture, int quality) {
    // JPEG has no alpha: transparent corners become the page's white card.
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(picture.width) * picture.height * 3);
    // The input advances by four bytes per pixel and the output by three.
    for (std::size_t i = 0, o = 0; i + 3 < picture.rgba.size(); i += 4, o += 3) {
        // Alpha weighs the colour against white: black (0) with alpha 128 gives 255 * 127 / 255 =
        // 127, and alpha 0 gives 255 for any colour.
        const unsigned a = picture.rgba[i + 3];
        for (int c = 0; c < 3; ++c)
            rgb[o + c] = static_cast<std::uint8_t>((picture.rgba[i + c] * a + 255u * (255u - a)) / 255u);
    }
    std::string out;
    // stb hands over the JPEG in pieces, so the callback must append to the string and not assign.
    stbi_write_jpg_to_func(
        [](void* context, void* data, int size) {
            static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
        },
        &out, picture.width, picture.height, 3, rgb.data(), quality);
    return out;
}

std::optional<std::filesystem::path> iconFile(const std::filesystem::path& folder, std::string_view iconName) {
    if (!isIconName(iconName)) return std::nullopt;
    std::filesystem::path base = folder.lexically_normal();
    if (base.filename().empty()) base = base.parent_path(); // "data/" and "data" are one folder
    const std::string file = std::string(iconName) + ".png";
    const std::filesystem::path joined = (base / file).lexically_normal();
    // Both sides are normalised, so a plain path comparison is enough to show that the file lies
    // directly in the folder.
    if (joined.parent_path() != base || joined.filename() != file) return std::nullopt;
    return joined;
}

std::optional<std::string> readFileCapped(const std::filesystem::path& path, std::size_t maxBytes) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec || size > maxBytes) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes(static_cast<std::size_t>(size), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A short read means the file shrank after its size was taken, and a byte left over means it
    // grew. An empty file passes both tests and gives an empty string, not nullopt.
    if (static_cast<std::size_t>(in.gcount()) != bytes.size() || in.peek() != std::char_traits<char>::eof())
        return std::nullopt; // it changed under us
    return bytes;
}

bool replaceFile(const std::filesystem::path& path, std::string_view bytes, std::string& error) {
    std::filesystem::path temp = path;
    temp += ".tmp";
    {
        // The inner block closes the stream before the rename, since Windows may refuse to rename
        // an open file.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // A failed open or write leaves the stream in a failed state, so this one test after
        // flushing covers all three steps.
        if (!out.flush()) {
            error = "cannot write " + temp.string();
            std::error_code ignored;
            std::filesystem::remove(temp, ignored);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        // The message is taken first because the remove below overwrites ec.
        error = ec.message();
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

void moveAside(const std::filesystem::path& path) {
    std::filesystem::path aside = path;
    aside += ".bad";
    std::error_code ec;
    std::filesystem::rename(path, aside, ec);
    // If the file cannot be renamed it is deleted, so that the next start does not find the same
    // damaged file again.
    if (ec) std::filesystem::remove(path, ec);
}

} // namespace game::moreapps
