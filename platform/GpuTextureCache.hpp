#pragma once
#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>

#include "engine/render/Texture.hpp"

namespace eng {
class SpriteAtlas;
}

namespace platform {

// GPU copies of CPU textures, re-uploaded when a texture's version moves.
class GpuTextureCache {
public:
    GpuTextureCache();
    ~GpuTextureCache();
    GpuTextureCache(const GpuTextureCache&) = delete;
    GpuTextureCache& operator=(const GpuTextureCache&) = delete;

    // A 1x1 white texture stands in for "no texture".
    GLuint get(const std::shared_ptr<eng::Texture>& texture, std::uint64_t frame);
    // For images whose owner keeps them alive for as long as they are drawn (the UI atlas).
    GLuint get(const eng::Texture* texture, std::uint64_t frame);
    GLuint get(const eng::SpriteAtlas& atlas, std::uint64_t frame);
    GLuint white() const { return white_; }
    void collectGarbage(std::uint64_t frame);
    std::size_t size() const { return entries_.size(); }
    // Frees every entry whose texture is gone or not in `live` (textures and atlases by address;
    // a scene has just been replaced). What is freed and needed later is uploaded again.
    void keepOnly(const std::unordered_set<const void*>& live);

private:
    struct Entry {
        GLuint id = 0;
        std::uint64_t version = 0;
        std::weak_ptr<const eng::Texture> source;
        bool owned = false; // tracked through a shared_ptr
        std::uint64_t lastUsedFrame = 0;
    };
    struct Pixels {
        int width, height;
        const std::uint8_t* rgba;
        std::uint64_t version;
        bool linear, repeat, mipmaps;
    };
    GLuint lookup(const void* key, const Pixels& pixels, std::uint64_t frame);

    GLuint white_ = 0;
    std::unordered_map<const void*, Entry> entries_;
};

} // namespace platform
