#pragma once
#include <map>
#include <string>
#include <utility>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace platform {

// The game's two faces (regular and bold) opened at the pixel sizes asked for. Looks for DejaVu
// Sans first, then other common sans faces; with none, text is simply not drawn.
class FontLibrary {
public:
    static std::vector<std::string> defaultRegularPaths();
    static std::vector<std::string> defaultBoldPaths();

    // Problems are logged to the running engine's log.
    explicit FontLibrary(std::vector<std::string> regularPaths = defaultRegularPaths(),
                         std::vector<std::string> boldPaths = defaultBoldPaths());
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    bool available() const { return !regularPath_.empty(); }
    const std::string& regularPath() const { return regularPath_; }
    // Null when no face is available. Sizes are em heights in pixels.
    TTF_Font* font(bool bold, int pixelSize);
    // The size glyphs are rasterised at for a requested size (tweened sizes share rasters).
    static int rasterSize(float fontSize);

private:
    std::string regularPath_, boldPath_;
    bool fakeBold_ = false; // no bold face: the regular one drawn with a bold style
    bool ttfReady_ = false;
    std::map<std::pair<bool, int>, TTF_Font*> fonts_;
};

} // namespace platform
