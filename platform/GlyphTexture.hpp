#pragma once
#include <epoxy/gl.h>

namespace platform {

class GlyphAtlas;

// The GPU copy of the glyph atlas; sync() uploads the rows written since the last call.
class GlyphTexture {
public:
    explicit GlyphTexture(GlyphAtlas& atlas);
    ~GlyphTexture();
    GlyphTexture(const GlyphTexture&) = delete;
    GlyphTexture& operator=(const GlyphTexture&) = delete;

    GLuint sync();

private:
    GlyphAtlas& atlas_;
    GLuint id_ = 0;
};

} // namespace platform
