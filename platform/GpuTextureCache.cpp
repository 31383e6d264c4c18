/*
 * Keeps one GL texture per source image, keyed by the image's address, and hands back its id for
 * drawing. The get() overloads check an image and describe it as Pixels; lookup() uploads it if
 * its entry is new or its version differs, then stamps the frame. keepOnly() and collectGarbage()
 * delete entries by liveness and by age. An id is therefore good only until one of those two runs.
 */
#include "platform/GpuTextureCache.hpp"

#include "engine/ui/SpriteAtlas.hpp"

namespace platform {

GpuTextureCache::GpuTextureCache() {
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    const unsigned char pixel[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    // GL's default minification filter expects mipmaps and would leave this one-level texture
    // incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

GpuTextureCache::~GpuTextureCache() {
    for (auto& [key, e] : entries_) glDeleteTextures(1, &e.id);
    glDeleteTextures(1, &white_);
}

GLuint GpuTextureCache::lookup(const void* key, const Pixels& p, std::uint64_t frame) {
    Entry& e = entries_[key];
    // An id of 0 marks an entry just made by the indexing above, so a source whose version is also
    // 0 still gets its upload.
    if (!e.id || e.version != p.version) {
        if (!e.id) glGenTextures(1, &e.id);
        glBindTexture(GL_TEXTURE_2D, e.id);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, p.width, p.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, p.rgba);
        // Mipmaps are built from the level just uploaded, so this must follow it; the mipmapped
        // filter below is chosen under the same condition.
        if (p.linear && p.mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                        p.linear ? (p.mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR) : GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, p.linear ? GL_LINEAR : GL_NEAREST);
        const GLint wrap = p.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        e.version = p.version;
    }
    e.lastUsedFrame = frame;
    return e.id;
}

GLuint GpuTextureCache::get(const eng::Texture* t, std::uint64_t frame) {
    // The upload reads width * height * 4 bytes, so a 16 x 8 texture must hold exactly 512 or the
    // white one is returned.
    if (!t || t->empty() ||
        t->pixels().size() != static_cast<std::size_t>(t->width()) * static_cast<std::size_t>(t->height()) * 4)
        return white_;
    return lookup(t,
                  {t->width(), t->height(), t->pixels().data(), t->version(), t->filter == eng::Texture::Filter::Linear,
                   t->wrap == eng::Texture::Wrap::Repeat, true},
                  frame);
}

GLuint GpuTextureCache::get(const eng::SpriteAtlas& atlas, std::uint64_t frame) {
    if (atlas.width() <= 0 || atlas.height() <= 0 ||
        atlas.pixels().size() != static_cast<std::size_t>(atlas.width()) * static_cast<std::size_t>(atlas.height()) * 4)
        return white_;
    // No mipmaps: they would blend neighbouring sprites together.
    return lookup(&atlas, {atlas.width(), atlas.height(), atlas.pixels().data(), atlas.version(), true, false, false},
                  frame);
}

GLuint GpuTextureCache::get(const std::shared_ptr<eng::Texture>& texture, std::uint64_t frame) {
    if (!texture) return white_;
    // Must run before the lookup: lock() gives null once the old texture is gone, and the all-ones
    // version then makes lookup() upload again into the same id.
    auto it = entries_.find(texture.get());
    // A new texture at a freed one's address starts over.
    if (it != entries_.end() && it->second.owned && it->second.source.lock().get() != texture.get())
        it->second.version = ~std::uint64_t{0};
    const GLuint id = get(texture.get(), frame);
    // For white no entry was looked up, and indexing entries_ here could create one without a
    // texture.
    if (id != white_) {
        Entry& e = entries_[texture.get()];
        e.source = texture;
        e.owned = true;
    }
    return id;
}

void GpuTextureCache::keepOnly(const std::unordered_set<const void*>& live) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        const Entry& e = it->second;
        if ((e.owned && e.source.expired()) || !live.count(it->first)) {
            glDeleteTextures(1, &e.id);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

void GpuTextureCache::collectGarbage(std::uint64_t frame) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        const Entry& e = it->second;
        // A texture last used in frame 100 stays in frame 700 and goes in 701. Entries not tracked
        // by a shared_ptr go by age alone.
        if ((e.owned && e.source.expired()) || frame > e.lastUsedFrame + 600) {
            glDeleteTextures(1, &e.id);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace platform
