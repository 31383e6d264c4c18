/*
 * Mirrors the atlas image in a one-channel GL texture: the constructor allocates it without data,
 * and sync() copies in the rows the atlas reports as dirty.
 */
#include "platform/GlyphTexture.hpp"

#include "platform/GlyphAtlas.hpp"

namespace platform {

GlyphTexture::GlyphTexture(GlyphAtlas& atlas) : atlas_(atlas) {
    glGenTextures(1, &id_);
    glBindTexture(GL_TEXTURE_2D, id_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas.size(), atlas.size(), 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

GlyphTexture::~GlyphTexture() { glDeleteTextures(1, &id_); }

GLuint GlyphTexture::sync() {
    const int begin = atlas_.dirtyBegin(), end = atlas_.dirtyEnd();
    if (end > begin) {
        glBindTexture(GL_TEXTURE_2D, id_);
        // Rows are tightly packed bytes, so GL's default four-byte row alignment would misread
        // widths not divisible by four.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // Whole rows go up: in a 1024-wide atlas, dirty rows [10, 14) start at byte 10240 and make
        // four rows.
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, begin, atlas_.size(), end - begin, GL_RED, GL_UNSIGNED_BYTE,
                        atlas_.pixels().data() +
                            static_cast<std::size_t>(begin) * static_cast<std::size_t>(atlas_.size()));
        atlas_.clearDirty();
    }
    return id_;
}

} // namespace platform
