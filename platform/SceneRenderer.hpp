#pragma once
#include <epoxy/gl.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/render/Bounds.hpp"
#include "engine/render/Light.hpp"
#include "platform/BlendedPass.hpp"
#include "platform/GlShader.hpp"
#include "platform/InstanceData.hpp"
#include "platform/MeshItem.hpp"
#include "platform/ShadowPass.hpp"

namespace eng {
class Camera;
class Mesh;
class MeshRenderer;
class Object;
class World;
} // namespace eng

namespace platform {

class GlyphTexture;
class GpuMeshCache;
class GpuTextureCache;
class Typesetter;

// Draws every enabled camera in depth order, from what the RenderRegistry lists. Per frame:
// the shadow pass (ShadowPass: one depth map from the scene light). Per camera: its clear, the
// opaque meshes (instanced per mesh and texture, flat-shaded, lit, with soft shadows), the sky
// where no mesh covered it, transparent meshes back to front, then the blended pass
// (BlendedPass: sprites, world text, lines and particles, back to front).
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
    // A frame where nothing of the 3D view shows: nothing drawn, and the stats say so. With
    // `prepare`, the shadow map the next frame will use is rendered all the same (a new scene's
    // first frame under its fade: the map then does not fall on the first frame that shows).
    void skipFrame(eng::World& world, eng::Vec2 screenSize, std::uint64_t frame, bool prepare);
    const Stats& stats() const { return stats_; }
    // How many times the shadow map has been drawn; a still scene under a still light reuses it.
    std::uint64_t shadowMapRedraws() const { return shadows_.redraws(); }

    int shadowMapSize = 1024;
    float shadowDistance = 30; // world units in front of the main camera that get shadows
    // Meshes whose bounding sphere is smaller on screen than this radius (pixels) are drawn
    // from their coarse copy; 0 turns that off.
    float coarseBelowPixels = 20;
    // ... and meshes whose coarse copy strays from them by less than this many pixels.
    float coarseWithinPixels = 0.75f;
    // Meshes smaller on screen than this radius (pixels) are drawn from their tiny copy, where
    // they have one: a few pixels show no facets; 0 turns that off.
    float tinyBelowPixels = 10;

private:
    using Item = MeshItem;
    using Drawn = DrawnMesh;

    void gather(eng::World& world);
    bool renderShadowMap(eng::World& world, eng::Vec2 screen, const eng::Light::Settings& light, std::uint64_t frame);
    void renderCamera(eng::World& world, eng::Camera& camera, eng::Vec2 screen, const eng::Light::Settings& light,
                      std::uint64_t frame);
    void drawSky(const eng::Camera& camera, eng::Vec2 screen);
    enum class Pass { Opaque, Transparent, Shadow };
    // Opaque and transparent passes pick the mesh shader per batch (textured or not) from
    // shaders; the shadow pass uses whatever is bound.
    void drawInstanced(const std::vector<Drawn>& items, Pass pass, std::uint64_t frame,
                       GlShader* const (*shaders)[2] = nullptr);
    void setMeshUniforms(GlShader& shader, const eng::Camera& camera, const eng::Mat4& viewProjection,
                         const eng::Light::Settings& light);

    GpuMeshCache& meshes_;
    GpuTextureCache& textures_;
    // Mesh shader variants: [textured][shadowed], so untextured or unshadowed pixels skip that work.
    GlShader meshShaders_[2][2];
    GlShader skyShader_;
    ShadowPass shadows_;
    BlendedPass blended_;
    GLuint instanceBuffer_ = 0;
    GLuint skyVao_ = 0, skyVbo_ = 0;
    eng::Light::Settings frameLight_; // the light render() found; the UI in between moves nothing
    bool shadowsReady_ = false;
    std::uint64_t shadowMapFrame_ = ~std::uint64_t{0}; // the world frame the map was made for

    std::vector<Item> items_;
    std::vector<const eng::Object*> ownShadowRoots_;
    std::vector<InstanceData> instances_;
    Stats stats_;
};

} // namespace platform
