#pragma once
#include <epoxy/gl.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/render/Bounds.hpp"
#include "engine/render/Light.hpp"
#include "platform/GlShader.hpp"
#include "platform/InstanceData.hpp"

namespace eng {
class Camera;
class Mesh;
class MeshRenderer;
class World;
} // namespace eng

namespace platform {

class GlyphTexture;
class GpuMeshCache;
class GpuTextureCache;
class Typesetter;

// Draws every enabled camera in depth order: its clear (sky gradient or colour), the opaque
// meshes (instanced per mesh and texture, flat-shaded, lit by the scene light, with soft shadows
// from one shadow map), then transparent meshes, sprites, world text, lines and particles,
// blended back to front.
class SceneRenderer {
public:
    struct Stats {
        int cameras = 0;
        int drawCalls = 0;
        int instances = 0;
        long triangles = 0;
        bool shadows = false;
    };

    SceneRenderer(GpuMeshCache& meshes, GpuTextureCache& textures, Typesetter& text, GlyphTexture& glyphs);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    void render(eng::World& world, eng::Vec2 screenSize, std::uint64_t frame);
    // Renders the shadow map the next frame will use, from this frame's scene. Called after the
    // frame is drawn, so the software rasteriser fills it while the CPU gets on with the next
    // frame; a frame that finds no fresh map renders its own first.
    void prepareNextFrame(eng::World& world, eng::Vec2 screenSize, std::uint64_t frame);
    const Stats& stats() const { return stats_; }
    // How many times the shadow map has been drawn; a still scene under a still light reuses it.
    std::uint64_t shadowMapRedraws() const { return shadowMapRedraws_; }

    int shadowMapSize = 1024;
    float shadowDistance = 30;   // world units in front of the main camera that get shadows
    // Meshes whose bounding sphere is smaller on screen than this radius (pixels) are drawn
    // from their coarse copy; 0 turns that off.
    float coarseBelowPixels = 20;

private:
    struct Item {   // one mesh renderer, gathered once per frame
        eng::MeshRenderer* renderer;
        eng::Mat4 model;
        eng::Bounds bounds;
        int layer;
    };
    struct Drawn {
        const Item* item;
        bool coarse;
    };
    struct BlendVertex {
        float position[3];
        float uv[2];
        std::uint8_t color[4];
        float mode;
    };
    struct BlendBatch {
        GLuint texture;
        std::size_t first, count;
    };

    void gather(eng::World& world);
    bool renderShadowMap(eng::World& world, eng::Vec2 screen, const eng::Light::Settings& light, std::uint64_t frame);
    // Everything the shadow map depends on (light, main camera, every mesh's shape, place and
    // shadow flags), written into shadowInputs_; true when it matches the map already drawn.
    bool shadowInputsUnchanged(const eng::Camera& main, eng::Vec2 screen, const eng::Light::Settings& light);
    void renderCamera(eng::World& world, eng::Camera& camera, eng::Vec2 screen, const eng::Light::Settings& light, std::uint64_t frame);
    void drawSky(const eng::Camera& camera, eng::Vec2 screen);
    enum class Pass { Opaque, Transparent, Shadow };
    // Opaque and transparent passes pick the mesh shader per batch (textured or not) from
    // shaders; the shadow pass uses whatever is bound.
    void drawInstanced(const std::vector<Drawn>& items, Pass pass, std::uint64_t frame, GlShader* const (*shaders)[2] = nullptr);
    void setMeshUniforms(GlShader& shader, const eng::Camera& camera, const eng::Mat4& viewProjection, const eng::Light::Settings& light);
    void drawBlended(eng::World& world, const eng::Camera& camera, const eng::Mat4& viewProjection, eng::Vec2 screen, std::uint64_t frame);

    GpuMeshCache& meshes_;
    GpuTextureCache& textures_;
    Typesetter& text_;
    GlyphTexture& glyphs_;
    // Mesh shader variants: [textured][shadowed], so untextured or unshadowed pixels skip that work.
    GlShader meshShaders_[2][2];
    GlShader depthShader_, skyShader_, blendShader_;
    GLuint instanceBuffer_ = 0;
    GLuint shadowFbo_ = 0, shadowTexture_ = 0;
    int shadowTextureSize_ = 0;
    GLuint skyVao_ = 0, skyVbo_ = 0;
    GLuint blendVao_ = 0, blendVbo_ = 0;
    eng::Mat4 lightViewProjection_{1.0f};
    eng::Light::Settings frameLight_;   // the light render() found; the UI in between moves nothing
    bool shadowsReady_ = false;
    std::uint64_t shadowMapFrame_ = ~std::uint64_t{0};   // the world frame the map was made for
    // The inputs of the map in shadowTexture_ (valid while shadowMapDrawn_), and the meshes it
    // was drawn from: a mesh freed since then may have left its address to a new one.
    std::vector<std::byte> shadowMapInputs_, shadowInputs_;
    std::vector<std::weak_ptr<const eng::Mesh>> shadowMapMeshes_;
    bool shadowMapDrawn_ = false;
    std::uint64_t shadowMapRedraws_ = 0;

    std::vector<Item> items_;
    std::vector<InstanceData> instances_;
    std::vector<BlendVertex> blendVertices_;
    std::vector<BlendBatch> blendBatches_;
    Stats stats_;
};

} // namespace platform
