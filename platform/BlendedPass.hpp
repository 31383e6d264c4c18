#pragma once
#include <epoxy/gl.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Math.hpp"
#include "platform/GlShader.hpp"

namespace eng {
class Camera;
class World;
} // namespace eng

namespace platform {

class GlyphTexture;
class GpuTextureCache;
class Typesetter;

// The scene's blended pass for one camera: sprites, world text, lines and particles the camera
// sees, sorted back to front (ties by sorting order) and drawn over the meshes, depth-tested
// but not depth-written.
class BlendedPass {
public:
    BlendedPass(GpuTextureCache& textures, Typesetter& text, GlyphTexture& glyphs);
    ~BlendedPass();
    BlendedPass(const BlendedPass&) = delete;
    BlendedPass& operator=(const BlendedPass&) = delete;

    bool valid() const { return shader_.valid(); }
    // Returns the number of draw calls made.
    int draw(eng::World& world, const eng::Camera& camera, const eng::Mat4& viewProjection, std::uint64_t frame);

private:
    struct Vertex {
        float position[3];
        float uv[2];
        std::uint8_t color[4];
        float mode;
    };
    struct Batch {
        GLuint texture;
        std::size_t first, count;
    };

    GpuTextureCache& textures_;
    Typesetter& text_;
    GlyphTexture& glyphs_;
    GlShader shader_;
    GLuint vao_ = 0, vbo_ = 0;
    std::vector<Vertex> vertices_;
    std::vector<Batch> batches_;
};

} // namespace platform
