#pragma once
#include <string>
#include <vector>

#include "platform/FontLibrary.hpp"
#include "platform/GlyphAtlas.hpp"
#include "platform/TextLayout.hpp"

namespace platform {

// The fonts, their glyph atlas and the layout that uses both, kept together because each
// refers to the one before it. Needs no GL: the renderer uploads the atlas image.
class Typesetter {
public:
    explicit Typesetter(std::vector<std::string> regularPaths = FontLibrary::defaultRegularPaths(),
                        std::vector<std::string> boldPaths = FontLibrary::defaultBoldPaths())
        : fonts(std::move(regularPaths), std::move(boldPaths)), atlas(fonts), layout(atlas) {}
    Typesetter(const Typesetter&) = delete;
    Typesetter& operator=(const Typesetter&) = delete;

    FontLibrary fonts;
    GlyphAtlas atlas;
    TextLayout layout;
};

} // namespace platform
