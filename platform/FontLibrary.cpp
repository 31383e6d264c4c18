/*
 * Chooses a regular and a bold font file once, at construction, then opens them on demand and
 * caches one handle per face and pixel size. If SDL_ttf does not start or no file is found,
 * regularPath_ stays empty, available() is false and font() returns null. The library owns the
 * handles and closes them in its destructor, so callers must not keep them longer.
 */
#include "platform/FontLibrary.hpp"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/core/Log.hpp"

namespace platform {

namespace {
// Paths are tried in order of preference. The error code overload makes a path that cannot be
// examined count as missing instead of throwing; no match gives an empty string.
std::string firstExisting(const std::vector<std::string>& paths) {
    std::error_code ec;
    for (const auto& p : paths)
        if (std::filesystem::is_regular_file(p, ec)) return p;
    return {};
}
} // namespace

std::vector<std::string> FontLibrary::defaultRegularPaths() {
    return {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
            "/usr/share/fonts/TTF/DejaVuSans.ttf",
            "/usr/share/fonts/dejavu/DejaVuSans.ttf",
            "/usr/local/share/fonts/DejaVuSans.ttf",
            "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
            "/usr/share/fonts/truetype/freefont/FreeSans.ttf"};
}

std::vector<std::string> FontLibrary::defaultBoldPaths() {
    return {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
            "/usr/share/fonts/TTF/DejaVuSans-Bold.ttf",
            "/usr/share/fonts/dejavu/DejaVuSans-Bold.ttf",
            "/usr/local/share/fonts/DejaVuSans-Bold.ttf",
            "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf",
            "/usr/share/fonts/truetype/freefont/FreeSansBold.ttf"};
}

FontLibrary::FontLibrary(std::vector<std::string> regularPaths, std::vector<std::string> boldPaths) {
    if (TTF_Init() != 0) {
        eng::log().warning(std::string("Text is off: the font library does not start (") + TTF_GetError() + ")");
        return;
    }
    ttfReady_ = true;
    regularPath_ = firstExisting(regularPaths);
    boldPath_ = firstExisting(boldPaths);
    // With only a bold file found, it serves as both faces and fakeBold_ stays false.
    if (regularPath_.empty()) regularPath_ = boldPath_;
    if (regularPath_.empty()) {
        eng::log().warning("Text is off: no usable font found (install fonts-dejavu-core)");
        return;
    }
    if (boldPath_.empty()) {
        boldPath_ = regularPath_;
        fakeBold_ = true;
    }
    if (regularPath_ != regularPaths.front() || (!fakeBold_ && boldPath_ != boldPaths.front()) || fakeBold_)
        eng::log().warning("DejaVu Sans not found where expected; using " + regularPath_ +
                           (fakeBold_ ? " (bold drawn from it)" : ""));
}

FontLibrary::~FontLibrary() {
    // Fonts must be closed before TTF_Quit(). Entries are null where opening failed.
    for (auto& [key, f] : fonts_)
        if (f) TTF_CloseFont(f);
    if (ttfReady_) TTF_Quit();
}

// Sizes up to 48 are kept exact after rounding; larger ones snap to multiples of 8, up to 128. So
// 50 gives 48, 52 gives 56 and 200 gives 128.
int FontLibrary::rasterSize(float fontSize) {
    const int size = static_cast<int>(std::lround(std::clamp(fontSize, 4.0f, 512.0f)));
    if (size <= 48) return size;
    return std::min(128, (size + 4) / 8 * 8);
}

TTF_Font* FontLibrary::font(bool bold, int pixelSize) {
    if (!available()) return nullptr;
    const auto key = std::pair{bold, pixelSize};
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont((bold ? boldPath_ : regularPath_).c_str(), pixelSize);
    if (!f) {
        eng::log().warning(std::string("Cannot open the font at size ") + std::to_string(pixelSize) + ": " +
                           TTF_GetError());
    } else {
        TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
        if (bold && fakeBold_) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
    }
    // A failed open is cached as null too, so it is neither retried nor logged again for that
    // size.
    fonts_[key] = f;
    return f;
}

} // namespace platform
