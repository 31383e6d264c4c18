#pragma once
#include <epoxy/gl.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/render/Light.hpp"
#include "platform/GlShader.hpp"
#include "platform/MeshItem.hpp"

namespace eng {
class Camera;
class Mesh;
} // namespace eng

namespace platform {

// The shadow pass: one depth map from the scene light, fitted to the part of the main camera's
// view that gets shadows. A still scene under a still light keeps the map it has.
class ShadowPass {
public:
    ShadowPass();
    ~ShadowPass();
    ShadowPass(const ShadowPass&) = delete;
    ShadowPass& operator=(const ShadowPass&) = delete;

    // Draws the casters it picks (with the depth shader bound and set up).
    using DrawCasters = std::function<void(const std::vector<DrawnMesh>&)>;
    // True when the map is ready for this frame's items. mapSize is set to 0 when the map cannot
    // be made on this GL, which turns shadows off for good.
    bool render(const std::vector<MeshItem>& items, const eng::Camera& main, eng::Vec2 screen,
                const eng::Light::Settings& light, int& mapSize, float distance, const DrawCasters& drawCasters);

    const eng::Mat4& lightViewProjection() const { return lightViewProjection_; }
    GLuint texture() const { return texture_; }
    int textureSize() const { return textureSize_; }
    // How many times the map has been drawn.
    std::uint64_t redraws() const { return redraws_; }

private:
    // Everything the map depends on (light, main camera, every mesh's shape, place and shadow
    // flags), written into inputs_; true when it matches the map already drawn.
    bool inputsUnchanged(const std::vector<MeshItem>& items, const eng::Camera& main, eng::Vec2 screen,
                         const eng::Light::Settings& light, int mapSize, float distance);

    // The light's direction for the map: the one it was drawn with while the light has barely turned.
    eng::Vec3 mapDirection(const eng::Vec3& direction) const;

    GlShader depthShader_;
    GLuint fbo_ = 0, texture_ = 0;
    int textureSize_ = 0;
    eng::Mat4 lightViewProjection_{1.0f};
    eng::Vec3 mapDirection_{0, -1, 0}; // the light's direction when the map was drawn
    // The inputs of the map in texture_ (valid while mapDrawn_), and the meshes it was drawn
    // from: a mesh freed since then may have left its address to a new one.
    std::vector<std::byte> mapInputs_, inputs_;
    std::vector<std::weak_ptr<const eng::Mesh>> mapMeshes_;
    bool mapDrawn_ = false;
    std::uint64_t redraws_ = 0;
};

} // namespace platform
