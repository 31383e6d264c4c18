#include "platform/ShadowPass.hpp"

#include <algorithm>
#include <cstring>
#include <limits>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Log.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Frustum.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "platform/Shaders.hpp"

namespace platform {

namespace {

using eng::Mat4;
using eng::Vec2;
using eng::Vec3;
using eng::Vec4;

// Rows right, up, forward of a light looking along `forward`.
Mat4 lightView(const Vec3& forward) {
    const Vec3 f = glm::normalize(forward);
    const Vec3 worldUp = std::abs(f.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
    const Vec3 r = glm::normalize(glm::cross(worldUp, f));
    const Vec3 u = glm::cross(f, r);
    Mat4 v(1.0f);
    for (int i = 0; i < 3; ++i) {
        v[i][0] = r[i];
        v[i][1] = u[i];
        v[i][2] = f[i];
    }
    return v;
}

bool castsIntoMap(const eng::MeshRenderer& r) { return r.castShadows && !r.material.transparent; }
// Unlit pixels skip the light, and its shadows with it.
bool showsShadows(const eng::MeshRenderer& r) { return r.receiveShadows && !r.material.unlit; }
// What neither casts nor shows a shadow does not change the map, wherever it moves.
bool concernsMap(const MeshItem& item) {
    return !item.ownShadow && (castsIntoMap(*item.renderer) || showsShadows(*item.renderer));
}

// A sun that follows the clock turns a few degrees an hour. The map is kept until the light has
// turned by half a degree since it was drawn: its shadows move by a hair then, instead of the
// whole map being drawn again every frame.
const float kSameDirection = std::cos(glm::radians(0.5f));

} // namespace

ShadowPass::ShadowPass() : depthShader_(shaders::depth_vert, shaders::depth_frag, "shadow depth") {}

ShadowPass::~ShadowPass() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (texture_) glDeleteTextures(1, &texture_);
}

Vec3 ShadowPass::mapDirection(const Vec3& direction) const {
    const Vec3 d = glm::normalize(direction);
    return mapDrawn_ && glm::dot(d, mapDirection_) >= kSameDirection ? mapDirection_ : d;
}

bool ShadowPass::inputsUnchanged(const std::vector<MeshItem>& items, const eng::Camera& main, Vec2 screen,
                                 const eng::Light::Settings& light, int mapSize, float distance) {
    inputs_.clear();
    auto add = [this](const auto& value) {
        const auto* bytes = reinterpret_cast<const std::byte*>(&value);
        inputs_.insert(inputs_.end(), bytes, bytes + sizeof value);
    };
    add(mapDirection(light.direction));
    add(mapSize);
    add(distance);
    add(screen);
    add(main.pixelRect(screen));
    add(main.viewMatrix());
    add(main.projectionMatrix(screen));
    add(main.nearClip);
    add(main.farClip);
    struct ItemInput { // no padding: compared byte by byte
        const eng::Mesh* mesh;
        std::uint64_t version;
        const eng::Mesh* coarse;
        std::uint64_t coarseVersion;
        Mat4 model;
        std::uint64_t flags;
    };
    static_assert(sizeof(ItemInput) == 5 * 8 + sizeof(Mat4));
    // Things with a contact shadow of their own are not in the map: their moving changes nothing.
    const std::size_t header = inputs_.size();
    const auto inMap = static_cast<std::size_t>(std::count_if(items.begin(), items.end(), concernsMap));
    inputs_.resize(header + inMap * sizeof(ItemInput));
    std::byte* out = inputs_.data() + header;
    for (const MeshItem& item : items) {
        if (!concernsMap(item)) continue;
        const eng::MeshRenderer& r = *item.renderer;
        const eng::Mesh* coarse = r.mesh->coarse.get();
        const ItemInput input{r.mesh.get(), r.mesh->version(),
                              coarse,       coarse ? coarse->version() : 0,
                              item.model,   (castsIntoMap(r) ? 1u : 0u) | (showsShadows(r) ? 2u : 0u)};
        std::memcpy(out, &input, sizeof input);
        out += sizeof input;
    }
    if (!mapDrawn_ || inputs_ != mapInputs_) return false;
    return std::none_of(mapMeshes_.begin(), mapMeshes_.end(), [](const auto& m) { return m.expired(); });
}

bool ShadowPass::render(const std::vector<MeshItem>& items, const eng::Camera& camera, Vec2 screen,
                        const eng::Light::Settings& light, int& mapSize, float distance,
                        const DrawCasters& drawCasters) {
    if (!light.shadows || light.shadowStrength <= 0 || !depthShader_.valid()) return false;
    const eng::Camera* main = &camera;
    // A still scene under a still light keeps its map: nothing it was drawn from has moved.
    if (inputsUnchanged(items, *main, screen, light, mapSize, distance)) return true;
    mapDirection_ = mapDirection(light.direction); // as the inputs recorded it
    mapDrawn_ = false;

    // The part of the main view that gets shadows, in light space.
    const Mat4 view = lightView(mapDirection_);
    const Vec4 rect = main->pixelRect(screen);
    const float nearDepth = main->nearClip, farDepth = std::min(main->farClip, main->nearClip + distance);
    eng::Bounds sliceBox;
    for (float depth : {nearDepth, farDepth})
        for (int corner = 0; corner < 4; ++corner) {
            const Vec3 p{rect.x + ((corner & 1) ? rect.z : 0.0f), rect.y + ((corner & 2) ? rect.w : 0.0f), depth};
            sliceBox.add(Vec3(view * Vec4(main->screenToWorldPoint(p, screen), 1.0f)));
        }
    eng::Bounds casters, receivers;
    float receiversLowestY = std::numeric_limits<float>::max();
    for (const MeshItem& item : items) {
        if (!concernsMap(item)) continue;
        const eng::Bounds b = item.bounds.transformed(view);
        if (castsIntoMap(*item.renderer)) casters.add(b);
        if (showsShadows(*item.renderer)) {
            receivers.add(b);
            receiversLowestY = std::min(receiversLowestY, item.bounds.min.y);
        }
    }
    if (casters.empty() || receivers.empty()) return false;
    Vec2 lo = glm::max(Vec2(sliceBox.min), Vec2(receivers.min)), hi = glm::min(Vec2(sliceBox.max), Vec2(receivers.max));
    if (hi.x <= lo.x || hi.y <= lo.y) return false;
    // Whole texels, so static shadows stay still while the camera moves.
    const int size = std::clamp(mapSize, 256, 4096);
    const float extent = std::max(hi.x - lo.x, hi.y - lo.y) + 0.5f;
    const float texel = extent / static_cast<float>(size);
    lo = glm::floor((lo - Vec2(0.25f)) / texel) * texel;
    hi = lo + Vec2(extent);
    const float zNear = casters.min.z - 0.5f, zFar = std::max(receivers.max.z, casters.max.z) + 0.5f;
    lightViewProjection_ = glm::orthoLH_NO(lo.x, hi.x, lo.y, hi.y, zNear, zFar) * view;

    if (textureSize_ != size) {
        if (!texture_) glGenTextures(1, &texture_);
        glBindTexture(GL_TEXTURE_2D, texture_);
        // 16 bits are plenty over a depth range fitted to the casters and receivers (a room's few
        // metres in steps of a tenth of a millimetre), and half the memory of 24 in 32.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT,
                     nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
        const float white[4] = {1, 1, 1, 1};
        glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, white);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        if (!fbo_) glGenFramebuffers(1, &fbo_);
        // The map is made inside a frame, maybe while the 3D view draws into a smaller target of
        // its own: that target stays bound afterwards, not the window.
        GLint previousFbo = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previousFbo);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
        glDrawBuffer(GL_NONE);
        glReadBuffer(GL_NONE);
        const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previousFbo));
        if (!complete) {
            eng::log().warning("Shadows are off: the shadow map cannot be created");
            mapSize = 0;
            return false;
        }
        textureSize_ = size;
    }

    // A caster counts when its shadow can reach the shadowed slice of the view: its box swept
    // along the light down to the lowest receiver.
    const eng::Frustum slice(main->projectionMatrix(screen, nearDepth, farDepth) * main->viewMatrix());
    const eng::Frustum lightBox(lightViewProjection_);
    const Vec3 lightDir = mapDirection_;
    std::vector<DrawnMesh> drawn;
    bool anyReceiver = false;
    for (const MeshItem& item : items) {
        if (!concernsMap(item)) continue;
        if (showsShadows(*item.renderer) && slice.intersects(item.bounds)) anyReceiver = true;
        if (!castsIntoMap(*item.renderer) || !lightBox.intersects(item.bounds)) continue;
        eng::Bounds swept = item.bounds;
        const float drop = item.bounds.max.y - receiversLowestY;
        if (lightDir.y < -0.05f && drop > 0) {
            const float length = std::min(drop / -lightDir.y, distance);
            swept.add(item.bounds.min + lightDir * length);
            swept.add(item.bounds.max + lightDir * length);
        }
        if (slice.intersects(swept)) drawn.push_back({&item, DrawnMesh::Coarse}); // a shadow shows the outline only
    }
    if (!anyReceiver || drawn.empty()) return false;

    GLint previousFbo = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previousFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, size, size);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    // Back faces into the map: surfaces facing the light never shadow themselves.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_FRONT);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.0f, 2.0f);
    depthShader_.use();
    glUniformMatrix4fv(depthShader_.uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(lightViewProjection_));
    drawCasters(drawn);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glCullFace(GL_BACK);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previousFbo));

    mapInputs_.swap(inputs_);
    std::vector<std::shared_ptr<const eng::Mesh>> used;
    for (const MeshItem& item : items) {
        used.push_back(item.renderer->mesh);
        if (item.renderer->mesh->coarse) used.push_back(item.renderer->mesh->coarse);
    }
    std::sort(used.begin(), used.end());
    used.erase(std::unique(used.begin(), used.end()), used.end());
    mapMeshes_.assign(used.begin(), used.end());
    mapDrawn_ = true;
    ++redraws_;
    return true;
}

} // namespace platform
