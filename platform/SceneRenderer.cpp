#include "platform/SceneRenderer.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <tuple>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/World.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Frustum.hpp"
#include "engine/render/LineRenderer.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/ParticleEmitter.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/TextRenderer.hpp"
#include "engine/ui/SpriteAtlas.hpp"
#include "platform/GlyphTexture.hpp"
#include "platform/GpuMeshCache.hpp"
#include "platform/GpuTextureCache.hpp"
#include "platform/Typesetter.hpp"

namespace platform {

namespace {

using eng::Color;
using eng::Mat4;
using eng::Vec2;
using eng::Vec3;
using eng::Vec4;

// Flat shading: the vertex stage only places the vertex; the facet's normal, its light, shadow
// and fog are worked out per pixel, where the software rasteriser spreads the work over every
// core (and vertices need no normals to fetch).
const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
layout(location = 4) in vec4 aModelRow0;
layout(location = 5) in vec4 aModelRow1;
layout(location = 6) in vec4 aModelRow2;
layout(location = 7) in vec4 aTint;
layout(location = 8) in vec4 aUvTransform;
uniform mat4 uViewProjection;
out vec3 vWorld;
#if TEXTURED
out vec2 vUv;
#endif
flat out vec4 vAlbedo;
void main() {
    vec4 p = vec4(aPosition, 1.0);
    vWorld = vec3(dot(aModelRow0, p), dot(aModelRow1, p), dot(aModelRow2, p));
    vAlbedo = aColor * aTint;
#if TEXTURED
    vUv = aUv * aUvTransform.zw + aUvTransform.xy;
#endif
    gl_Position = uViewProjection * vec4(vWorld, 1.0);
}
)";

const char* kMeshFragment = R"(
in vec3 vWorld;
#if TEXTURED
in vec2 vUv;
#endif
flat in vec4 vAlbedo;
// Receives shadows, unlit: set per draw (instances are grouped by them), so no vertex carries them.
uniform vec2 uFlags;
uniform sampler2D uTexture;
uniform sampler2DShadow uShadowMap;
uniform mat4 uShadowFromWorld;   // world to shadow map texture space (orthographic light)
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform float uShadowStrength;
uniform vec2 uShadowTexel;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
out vec4 fragColor;
void main() {
#if TEXTURED
    vec4 albedo = vAlbedo * texture(uTexture, vUv);
#else
    vec4 albedo = vAlbedo;
#endif
    vec3 light = vec3(1.0);
    if (uFlags.y < 0.5) {
        // The facet's own normal: screen up x screen right faces the viewer in this left-handed view.
        vec3 n = normalize(cross(dFdy(vWorld), dFdx(vWorld)));
        float ndl = max(dot(n, uToLight), 0.0);
        float visibility = 1.0;
#if SHADOWED
        if (uFlags.x > 0.5 && ndl > 0.0) {
            // Offset along the normal so a surface never shadows itself. The map position is
            // worked out here, not passed from the vertex stage: that stage runs on one thread,
            // the pixels on all of them.
            vec3 p = (uShadowFromWorld * vec4(vWorld + 0.02 * n, 1.0)).xyz;
            if (p.z < 1.0) {
                // Two bilinear compares half a texel apart: a soft edge for little cost.
                float lit = 0.5 * (texture(uShadowMap, vec3(p.xy + vec2(-0.5, -0.5) * uShadowTexel, p.z))
                                 + texture(uShadowMap, vec3(p.xy + vec2(0.5, 0.5) * uShadowTexel, p.z)));
                vec2 edge = min(p.xy, 1.0 - p.xy);
                float fade = clamp(min(edge.x, edge.y) * 20.0, 0.0, 1.0);
                visibility = 1.0 - uShadowStrength * (1.0 - lit) * fade;
            }
        }
#endif
        light = uAmbient * (0.9 + 0.1 * n.y) + uLightColor * (ndl * visibility);
    }
    vec3 color = albedo.rgb * light;
    float fog = clamp((distance(vWorld, uCameraPosition) - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
    fragColor = vec4(mix(color, uFogColor, fog * fog), albedo.a);
}
)";

const char* kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 4) in vec4 aModelRow0;
layout(location = 5) in vec4 aModelRow1;
layout(location = 6) in vec4 aModelRow2;
uniform mat4 uViewProjection;
void main() {
    vec4 p = vec4(aPosition, 1.0);
    gl_Position = uViewProjection * vec4(dot(aModelRow0, p), dot(aModelRow1, p), dot(aModelRow2, p), 1.0);
}
)";

const char* kDepthFragment = R"(#version 330 core
void main() {}
)";

const char* kSkyVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec3 aDirection;
out vec3 vDirection;
void main() { vDirection = aDirection; gl_Position = vec4(aPosition, 1.0, 1.0); }
)";

const char* kSkyFragment = R"(#version 330 core
in vec3 vDirection;
uniform vec3 uTop;
uniform vec3 uBottom;
out vec4 fragColor;
void main() {
    float t = clamp(normalize(vDirection).y, 0.0, 1.0);
    fragColor = vec4(mix(uBottom, uTop, pow(t, 0.7)), 1.0);
}
)";

const char* kBlendVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aMode;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
flat out float vMode;
void main() { vUv = aUv; vColor = aColor; vMode = aMode; gl_Position = uViewProjection * vec4(aPosition, 1.0); }
)";

const char* kBlendFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
flat in float vMode;
uniform sampler2D uTexture;
uniform sampler2D uGlyphs;
out vec4 fragColor;
void main() {
    vec4 c;
    if (vMode < 0.5) c = texture(uTexture, vUv) * vColor;
    else if (vMode < 1.5) c = vec4(vColor.rgb, vColor.a * texture(uGlyphs, vUv).r);
    else if (vMode < 2.5) c = vec4(vColor.rgb, vColor.a * (1.0 - smoothstep(0.55, 1.0, length(vUv * 2.0 - 1.0))));
    else c = vec4(vColor.rgb, vColor.a * (1.0 - smoothstep(0.3, 1.0, abs(vUv.x * 2.0 - 1.0))) * (1.0 - smoothstep(0.6, 1.0, abs(vUv.y * 2.0 - 1.0))));
    if (c.a < 0.004) discard;
    fragColor = c;
}
)";

constexpr long kTrianglesPerFlush = 16000;
constexpr float kModeTexture = 0, kModeGlyph = 1, kModeRound = 2, kModeStreak = 3;

std::uint8_t toByte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

InstanceData instanceOf(const Mat4& model, const eng::Material& m) {
    InstanceData d{};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 4; ++column) d.modelRows[row * 4 + column] = model[column][row];
    d.color[0] = m.color.r;
    d.color[1] = m.color.g;
    d.color[2] = m.color.b;
    d.color[3] = m.color.a;
    d.uvTransform[0] = m.textureOffset.x;
    d.uvTransform[1] = m.textureOffset.y;
    d.uvTransform[2] = m.textureScale.x;
    d.uvTransform[3] = m.textureScale.y;
    return d;
}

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

} // namespace

SceneRenderer::SceneRenderer(GpuMeshCache& meshes, GpuTextureCache& textures, Typesetter& text, GlyphTexture& glyphs)
    : meshes_(meshes), textures_(textures), text_(text), glyphs_(glyphs),
      depthShader_(kDepthVertex, kDepthFragment, "shadow depth"), skyShader_(kSkyVertex, kSkyFragment, "sky"),
      blendShader_(kBlendVertex, kBlendFragment, "blended") {
    for (int textured = 0; textured < 2; ++textured)
        for (int shadowed = 0; shadowed < 2; ++shadowed) {
            const std::string defines = std::string("#version 330 core\n#define TEXTURED ") + (textured ? "1" : "0") +
                                        "\n#define SHADOWED " + (shadowed ? "1" : "0") + "\n";
            meshShaders_[textured][shadowed] =
                GlShader((defines + kMeshVertex).c_str(), (defines + kMeshFragment).c_str(), "mesh");
        }
    glGenBuffers(1, &instanceBuffer_);

    glGenVertexArrays(1, &skyVao_);
    glGenBuffers(1, &skyVbo_);
    glBindVertexArray(skyVao_);
    glBindBuffer(GL_ARRAY_BUFFER, skyVbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 5 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 5 * sizeof(float), reinterpret_cast<void*>(2 * sizeof(float)));

    glGenVertexArrays(1, &blendVao_);
    glGenBuffers(1, &blendVbo_);
    glBindVertexArray(blendVao_);
    glBindBuffer(GL_ARRAY_BUFFER, blendVbo_);
    const auto stride = static_cast<GLsizei>(sizeof(BlendVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(BlendVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(BlendVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(BlendVertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(BlendVertex, mode)));
    glBindVertexArray(0);
}

SceneRenderer::~SceneRenderer() {
    glDeleteBuffers(1, &instanceBuffer_);
    glDeleteBuffers(1, &skyVbo_);
    glDeleteVertexArrays(1, &skyVao_);
    glDeleteBuffers(1, &blendVbo_);
    glDeleteVertexArrays(1, &blendVao_);
    if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
    if (shadowTexture_) glDeleteTextures(1, &shadowTexture_);
}

void SceneRenderer::gather(eng::World& world) {
    items_.clear();
    for (eng::MeshRenderer* r : world.findObjectsOfType<eng::MeshRenderer>()) {
        if (!r->isActiveAndEnabled() || !r->mesh || r->mesh->empty()) continue;
        const Mat4 model = r->transform().worldMatrix();
        items_.push_back({r, model, r->mesh->bounds().transformed(model), r->object().layer()});
    }
}

void SceneRenderer::render(eng::World& world, Vec2 screen, std::uint64_t frame) {
    stats_ = Stats{};
    if (!meshShaders_[0][0].valid()) return;
    gather(world);
    const eng::Light::Settings light = eng::Light::sceneLight(world);
    frameLight_ = light;
    if (shadowMapFrame_ != world.time().frameCount()) shadowsReady_ = renderShadowMap(world, screen, light, frame);
    stats_.shadows = shadowsReady_;
    for (eng::Camera* camera : eng::Camera::visibleInDrawOrder(world)) {
        renderCamera(world, *camera, screen, light, frame);
        ++stats_.cameras;
    }
    glViewport(0, 0, static_cast<GLsizei>(screen.x), static_cast<GLsizei>(screen.y));
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
}

void SceneRenderer::prepareNextFrame(eng::World& world, Vec2 screen, std::uint64_t frame) {
    if (!meshShaders_[0][0].valid()) return;
    shadowsReady_ = renderShadowMap(world, screen, frameLight_, frame);
    shadowMapFrame_ = world.time().frameCount() + 1;
    glViewport(0, 0, static_cast<GLsizei>(screen.x), static_cast<GLsizei>(screen.y));
}

bool SceneRenderer::shadowInputsUnchanged(const eng::Camera& main, Vec2 screen, const eng::Light::Settings& light) {
    shadowInputs_.clear();
    auto add = [this](const auto& value) {
        const auto* bytes = reinterpret_cast<const std::byte*>(&value);
        shadowInputs_.insert(shadowInputs_.end(), bytes, bytes + sizeof value);
    };
    add(light.direction);
    add(shadowMapSize);
    add(shadowDistance);
    add(screen);
    add(main.pixelRect(screen));
    add(main.viewMatrix());
    add(main.projectionMatrix(screen));
    add(main.nearClip);
    add(main.farClip);
    struct ItemInput {   // no padding: compared byte by byte
        const eng::Mesh* mesh;
        std::uint64_t version;
        const eng::Mesh* coarse;
        std::uint64_t coarseVersion;
        Mat4 model;
        std::uint64_t flags;
    };
    static_assert(sizeof(ItemInput) == 5 * 8 + sizeof(Mat4));
    const std::size_t header = shadowInputs_.size();
    shadowInputs_.resize(header + items_.size() * sizeof(ItemInput));
    std::byte* out = shadowInputs_.data() + header;
    for (const Item& item : items_) {
        const eng::MeshRenderer& r = *item.renderer;
        const eng::Mesh* coarse = r.mesh->coarse.get();
        const ItemInput input{r.mesh.get(), r.mesh->version(), coarse, coarse ? coarse->version() : 0, item.model,
                              (r.castShadows ? 1u : 0u) | (r.receiveShadows ? 2u : 0u) | (r.material.transparent ? 4u : 0u)};
        std::memcpy(out, &input, sizeof input);
        out += sizeof input;
    }
    if (!shadowMapDrawn_ || shadowInputs_ != shadowMapInputs_) return false;
    return std::none_of(shadowMapMeshes_.begin(), shadowMapMeshes_.end(), [](const auto& m) { return m.expired(); });
}

bool SceneRenderer::renderShadowMap(eng::World& world, Vec2 screen, const eng::Light::Settings& light, std::uint64_t frame) {
    if (!light.shadows || light.shadowStrength <= 0 || !depthShader_.valid()) return false;
    eng::Camera* main = eng::Camera::main(world);
    if (!main) return false;
    // A still scene under a still light keeps its map: nothing it was drawn from has moved.
    if (shadowInputsUnchanged(*main, screen, light)) return true;
    shadowMapDrawn_ = false;

    // The part of the main view that gets shadows, in light space.
    const Mat4 view = lightView(light.direction);
    const Vec4 rect = main->pixelRect(screen);
    const float nearDepth = main->nearClip, farDepth = std::min(main->farClip, main->nearClip + shadowDistance);
    eng::Bounds sliceBox;
    for (float depth : {nearDepth, farDepth})
        for (int corner = 0; corner < 4; ++corner) {
            const Vec3 p{rect.x + ((corner & 1) ? rect.z : 0.0f), rect.y + ((corner & 2) ? rect.w : 0.0f), depth};
            sliceBox.add(Vec3(view * Vec4(main->screenToWorldPoint(p, screen), 1.0f)));
        }
    eng::Bounds casters, receivers;
    float receiversLowestY = std::numeric_limits<float>::max();
    for (const Item& item : items_) {
        const eng::Bounds b = item.bounds.transformed(view);
        if (item.renderer->castShadows && !item.renderer->material.transparent) casters.add(b);
        if (item.renderer->receiveShadows) {
            receivers.add(b);
            receiversLowestY = std::min(receiversLowestY, item.bounds.min.y);
        }
    }
    if (casters.empty() || receivers.empty()) return false;
    Vec2 lo = glm::max(Vec2(sliceBox.min), Vec2(receivers.min)), hi = glm::min(Vec2(sliceBox.max), Vec2(receivers.max));
    if (hi.x <= lo.x || hi.y <= lo.y) return false;
    // Whole texels, so static shadows stay still while the camera moves.
    const int size = std::clamp(shadowMapSize, 256, 4096);
    const float extent = std::max(hi.x - lo.x, hi.y - lo.y) + 0.5f;
    const float texel = extent / static_cast<float>(size);
    lo = glm::floor((lo - Vec2(0.25f)) / texel) * texel;
    hi = lo + Vec2(extent);
    const float zNear = casters.min.z - 0.5f, zFar = std::max(receivers.max.z, casters.max.z) + 0.5f;
    lightViewProjection_ = glm::orthoLH_NO(lo.x, hi.x, lo.y, hi.y, zNear, zFar) * view;

    if (shadowTextureSize_ != size) {
        if (!shadowTexture_) glGenTextures(1, &shadowTexture_);
        glBindTexture(GL_TEXTURE_2D, shadowTexture_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
        const float white[4] = {1, 1, 1, 1};
        glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, white);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        if (!shadowFbo_) glGenFramebuffers(1, &shadowFbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_, 0);
        glDrawBuffer(GL_NONE);
        glReadBuffer(GL_NONE);
        const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        if (!complete) {
            eng::log().warning("Shadows are off: the shadow map cannot be created");
            shadowMapSize = 0;
            return false;
        }
        shadowTextureSize_ = size;
    }

    // A caster counts when its shadow can reach the shadowed slice of the view: its box swept
    // along the light down to the lowest receiver.
    const eng::Frustum slice(main->projectionMatrix(screen, nearDepth, farDepth) * main->viewMatrix());
    const eng::Frustum lightBox(lightViewProjection_);
    const Vec3 lightDir = glm::normalize(light.direction);
    std::vector<Drawn> drawn;
    bool anyReceiver = false;
    for (const Item& item : items_) {
        if (item.renderer->receiveShadows && slice.intersects(item.bounds)) anyReceiver = true;
        if (!item.renderer->castShadows || item.renderer->material.transparent || !lightBox.intersects(item.bounds)) continue;
        eng::Bounds swept = item.bounds;
        const float drop = item.bounds.max.y - receiversLowestY;
        if (lightDir.y < -0.05f && drop > 0) {
            const float length = std::min(drop / -lightDir.y, shadowDistance);
            swept.add(item.bounds.min + lightDir * length);
            swept.add(item.bounds.max + lightDir * length);
        }
        if (slice.intersects(swept)) drawn.push_back({&item, true});   // a shadow shows the outline only
    }
    if (!anyReceiver || drawn.empty()) return false;

    GLint previousFbo = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previousFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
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
    drawInstanced(drawn, Pass::Shadow, frame);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glCullFace(GL_BACK);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previousFbo));

    shadowMapInputs_.swap(shadowInputs_);
    std::vector<std::shared_ptr<const eng::Mesh>> used;
    for (const Item& item : items_) {
        used.push_back(item.renderer->mesh);
        if (item.renderer->mesh->coarse) used.push_back(item.renderer->mesh->coarse);
    }
    std::sort(used.begin(), used.end());
    used.erase(std::unique(used.begin(), used.end()), used.end());
    shadowMapMeshes_.assign(used.begin(), used.end());
    shadowMapDrawn_ = true;
    ++shadowMapRedraws_;
    return true;
}

void SceneRenderer::drawInstanced(const std::vector<Drawn>& items, Pass pass, std::uint64_t frame, GlShader* const (*shaders)[2]) {
    const bool transparent = pass == Pass::Transparent;
    struct Keyed {
        const GpuMeshCache::Entry* mesh;
        GLuint texture;
        const Item* item;
        int flags;   // receives shadows (1), unlit (2)
    };
    std::vector<Keyed> keyed;
    keyed.reserve(items.size());
    for (const auto [item, coarse] : items) {
        const auto& mesh = item->renderer->mesh;
        const GpuMeshCache::Entry* e = meshes_.get(coarse && mesh->coarse ? mesh->coarse : mesh, frame);
        const GLuint texture = pass == Pass::Shadow ? 0 : textures_.get(item->renderer->material.texture, frame);
        const int flags = pass == Pass::Shadow ? 0 : (item->renderer->receiveShadows ? 1 : 0) | (item->renderer->material.unlit ? 2 : 0);
        if (e && e->indexCount > 0) keyed.push_back({e, texture, item, flags});
    }
    // Opaque: group by shader, mesh, texture and flags, near to far inside a group (the order given).
    // Transparent: keep the back-to-front order given.
    const GLuint white = textures_.white();
    if (!transparent)
        std::stable_sort(keyed.begin(), keyed.end(), [white](const Keyed& a, const Keyed& b) {
            return std::tuple(a.texture != white, a.mesh, a.texture, a.flags) < std::tuple(b.texture != white, b.mesh, b.texture, b.flags);
        });
    instances_.clear();
    for (const Keyed& k : keyed) instances_.push_back(instanceOf(k.item->model, k.item->renderer->material));
    if (instances_.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(InstanceData)), instances_.data(), GL_STREAM_DRAW);
    glActiveTexture(GL_TEXTURE0);
    GLuint boundTexture = 0;
    GlShader* boundShader = nullptr;
    int boundFlags = -1;
    long sinceFlush = 0;
    for (std::size_t begin = 0; begin < keyed.size();) {
        if (shaders) {
            GlShader* shader = (*shaders)[keyed[begin].texture != white ? 1 : 0];
            if (shader != boundShader) {
                shader->use();
                boundShader = shader;
                boundFlags = -1;
            }
            if (keyed[begin].flags != boundFlags) {
                boundFlags = keyed[begin].flags;
                glUniform2f(shader->uniform("uFlags"), (boundFlags & 1) ? 1.0f : 0.0f, (boundFlags & 2) ? 1.0f : 0.0f);
            }
        }
        std::size_t end = begin + 1;
        if (!transparent)
            while (end < keyed.size() && keyed[end].mesh == keyed[begin].mesh && keyed[end].texture == keyed[begin].texture &&
                   keyed[end].flags == keyed[begin].flags)
                ++end;
        glBindVertexArray(keyed[begin].mesh->vao);
        bindInstanceAttributes(instanceBuffer_, begin * sizeof(InstanceData));
        if (keyed[begin].texture != boundTexture) {
            glBindTexture(GL_TEXTURE_2D, keyed[begin].texture);
            boundTexture = keyed[begin].texture;
        }
        // The software rasteriser only starts on work that has been flushed, so long passes are
        // handed over in pieces: its threads fill pixels while this thread sets up the next piece.
        const long perInstance = std::max<long>(1, keyed[begin].mesh->indexCount / 3);
        const auto maxPerDraw = static_cast<std::size_t>(std::max<long>(1, kTrianglesPerFlush / perInstance));
        end = std::min(end, begin + maxPerDraw);
        const auto count = static_cast<GLsizei>(end - begin);
        glDrawElementsInstanced(GL_TRIANGLES, keyed[begin].mesh->indexCount, GL_UNSIGNED_INT, nullptr, count);
        ++stats_.drawCalls;
        stats_.instances += count;
        stats_.triangles += perInstance * count;
        sinceFlush += perInstance * count;
        if (sinceFlush >= kTrianglesPerFlush) {
            glFlush();
            sinceFlush = 0;
        }
        begin = end;
    }
    glBindVertexArray(0);
}

void SceneRenderer::drawSky(const eng::Camera& camera, Vec2 screen) {
    const Vec4 r = camera.pixelRect(screen);
    float data[4][5];
    const Vec2 ndc[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (int i = 0; i < 4; ++i) {
        Vec3 dir;
        if (camera.projection == eng::Camera::Projection::Orthographic) {
            dir = ndc[i].y > 0 ? Vec3(0, 1, 0) : Vec3(0, 0, 1);   // a plain bottom-to-top gradient
        } else {
            const Vec2 p{r.x + (ndc[i].x * 0.5f + 0.5f) * r.z, r.y + (ndc[i].y * 0.5f + 0.5f) * r.w};
            dir = camera.screenPointToRay(p, screen).direction;
        }
        data[i][0] = ndc[i].x;
        data[i][1] = ndc[i].y;
        data[i][2] = dir.x;
        data[i][3] = dir.y;
        data[i][4] = dir.z;
    }
    glBindVertexArray(skyVao_);
    glBindBuffer(GL_ARRAY_BUFFER, skyVbo_);
    glBufferData(GL_ARRAY_BUFFER, sizeof data, data, GL_STREAM_DRAW);
    skyShader_.use();
    glUniform3f(skyShader_.uniform("uTop"), camera.sky.top.r, camera.sky.top.g, camera.sky.top.b);
    glUniform3f(skyShader_.uniform("uBottom"), camera.sky.bottom.r, camera.sky.bottom.g, camera.sky.bottom.b);
    // At the far plane and depth-tested: only the pixels no mesh covered are shaded.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDrawArrays(GL_TRIANGLE_FAN, 0, 4);
    glDepthMask(GL_TRUE);
    ++stats_.drawCalls;
}

void SceneRenderer::setMeshUniforms(GlShader& shader, const eng::Camera& camera, const Mat4& viewProjection, const eng::Light::Settings& light) {
    shader.use();
    const Vec3 eye = camera.transform().position();
    glUniformMatrix4fv(shader.uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    const Mat4 toTexture = glm::translate(Mat4(1.0f), Vec3(0.5f)) * glm::scale(Mat4(1.0f), Vec3(0.5f));
    const Mat4 shadowFromWorld = toTexture * lightViewProjection_;
    glUniformMatrix4fv(shader.uniform("uShadowFromWorld"), 1, GL_FALSE, glm::value_ptr(shadowFromWorld));
    const Vec3 toLight = -glm::normalize(light.direction);
    glUniform3f(shader.uniform("uToLight"), toLight.x, toLight.y, toLight.z);
    glUniform3f(shader.uniform("uLightColor"), light.color.r * light.intensity, light.color.g * light.intensity, light.color.b * light.intensity);
    glUniform3f(shader.uniform("uAmbient"), light.ambientColor.r * light.ambientIntensity, light.ambientColor.g * light.ambientIntensity,
                light.ambientColor.b * light.ambientIntensity);
    glUniform3f(shader.uniform("uCameraPosition"), eye.x, eye.y, eye.z);
    glUniform1i(shader.uniform("uTexture"), 0);
    glUniform1i(shader.uniform("uShadowMap"), 2);
    glUniform1f(shader.uniform("uShadowStrength"), light.shadowStrength);
    const float texel = 1.0f / static_cast<float>(std::max(1, shadowTextureSize_));
    glUniform2f(shader.uniform("uShadowTexel"), texel, texel);
    const Color fog = camera.clear == eng::Camera::Clear::Sky ? camera.sky.bottom : camera.backgroundColor;
    glUniform3f(shader.uniform("uFogColor"), fog.r, fog.g, fog.b);
    // Distant things melt into the sky instead of being cut at the far plane.
    const bool fogOn = camera.clear == eng::Camera::Clear::Sky || camera.clear == eng::Camera::Clear::SolidColor;
    glUniform2f(shader.uniform("uFogRange"), fogOn ? camera.farClip * 0.6f : 1e9f, fogOn ? camera.farClip : 2e9f);
}

void SceneRenderer::renderCamera(eng::World& world, eng::Camera& camera, Vec2 screen, const eng::Light::Settings& light, std::uint64_t frame) {
    const Vec4 r = camera.pixelRect(screen);
    if (r.z < 1 || r.w < 1) return;
    const auto x = static_cast<GLint>(std::lround(r.x)), y = static_cast<GLint>(std::lround(r.y));
    const auto w = static_cast<GLsizei>(std::lround(r.z)), h = static_cast<GLsizei>(std::lround(r.w));
    glViewport(x, y, w, h);
    glScissor(x, y, w, h);
    glEnable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    switch (camera.clear) {
    case eng::Camera::Clear::Sky:   // drawn after the opaque meshes, only where they left a gap
    case eng::Camera::Clear::DepthOnly:
        glClear(GL_DEPTH_BUFFER_BIT);
        break;
    case eng::Camera::Clear::SolidColor:
        glClearColor(camera.backgroundColor.r, camera.backgroundColor.g, camera.backgroundColor.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        break;
    case eng::Camera::Clear::Nothing:
        break;
    }

    const Mat4 viewProjection = camera.projectionMatrix(screen) * camera.viewMatrix();
    const eng::Frustum frustum(viewProjection);
    const Vec3 eye = camera.transform().position(), forward = camera.transform().forward();
    const bool orthographic = camera.projection == eng::Camera::Projection::Orthographic;
    // Pixels per world unit at distance 1 (perspective) or anywhere (orthographic).
    const float pixelScale = r.w * 0.5f / (orthographic ? std::max(camera.orthographicSize, 1e-4f)
                                                        : std::tan(glm::radians(std::clamp(camera.fieldOfView, 1.0f, 179.0f)) * 0.5f));
    struct Sorted {
        Drawn drawn;
        float depth;
    };
    std::vector<Sorted> opaqueSorted, transparentSorted;
    for (const Item& item : items_) {
        if (!camera.sees(item.layer) || !frustum.intersects(item.bounds)) continue;
        const float radius = glm::length(item.bounds.size()) * 0.5f;
        const float depth = glm::dot(item.bounds.center() - eye, forward);
        const float distance = orthographic ? 1.0f : depth;
        const bool coarse = distance > radius && radius * pixelScale / distance < coarseBelowPixels;
        (item.renderer->material.transparent ? transparentSorted : opaqueSorted).push_back({{&item, coarse}, depth});
    }
    // Opaque near to far, so hidden pixels fail the depth test before shading; transparent far to near.
    std::sort(opaqueSorted.begin(), opaqueSorted.end(), [](const Sorted& a, const Sorted& b) { return a.depth < b.depth; });
    std::sort(transparentSorted.begin(), transparentSorted.end(), [](const Sorted& a, const Sorted& b) { return a.depth > b.depth; });
    std::vector<Drawn> opaque, transparent;
    for (const Sorted& s : opaqueSorted) opaque.push_back(s.drawn);
    for (const Sorted& s : transparentSorted) transparent.push_back(s.drawn);

    const int shadowed = shadowsReady_ ? 1 : 0;
    GlShader* const shaders[2] = {&meshShaders_[0][shadowed], &meshShaders_[1][shadowed]};
    for (GlShader* shader : shaders) setMeshUniforms(*shader, camera, viewProjection, light);
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, shadowsReady_ ? shadowTexture_ : 0);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Triangles wind so cross(b - a, c - a) points out; in this left-handed view that is clockwise on screen.
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
    drawInstanced(opaque, Pass::Opaque, frame, &shaders);
    if (camera.clear == eng::Camera::Clear::Sky) drawSky(camera, screen);

    if (!transparent.empty()) {
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        drawInstanced(transparent, Pass::Transparent, frame, &shaders);
        glDepthMask(GL_TRUE);
    }
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);

    drawBlended(world, camera, viewProjection, screen, frame);
    glDisable(GL_SCISSOR_TEST);
}

void SceneRenderer::drawBlended(eng::World& world, const eng::Camera& camera, const Mat4& viewProjection, Vec2 screen, std::uint64_t frame) {
    (void)screen;
    const Vec3 eye = camera.transform().position();
    const Vec3 camRight = camera.transform().right(), camUp = camera.transform().up(), camForward = camera.transform().forward();
    // Each thing drawn blended becomes a closure that appends its vertices; they run back to front.
    struct Entry {
        float distance;
        int order;
        std::function<void()> emit;
    };
    std::vector<Entry> entries;
    blendVertices_.clear();
    blendBatches_.clear();

    auto pushVertex = [&](const Vec3& p, Vec2 uv, const Color& c, float mode, GLuint texture) {
        if (blendBatches_.empty() || blendBatches_.back().texture != texture)
            blendBatches_.push_back({texture, blendVertices_.size(), 0});
        blendVertices_.push_back({{p.x, p.y, p.z}, {uv.x, uv.y}, {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)}, mode});
        ++blendBatches_.back().count;
    };
    // Corners bottom-left, bottom-right, top-right, top-left.
    auto pushQuad = [&](const Vec3 (&p)[4], const Vec2 (&uv)[4], const Color (&c)[4], float mode, GLuint texture) {
        for (int i : {0, 1, 2, 0, 2, 3}) pushVertex(p[i], uv[i], c[i], mode, texture);
    };
    auto depthOf = [&](const Vec3& p) { return glm::dot(p - eye, camForward); };
    auto visible = [&](const eng::Component& c) { return c.isActiveAndEnabled() && camera.sees(c.object().layer()); };
    const eng::SpriteAtlas* atlas = world.service<eng::SpriteAtlas>();

    for (eng::SpriteRenderer* s : world.findObjectsOfType<eng::SpriteRenderer>()) {
        if (!visible(*s) || s->color.a <= 0) continue;
        entries.push_back({depthOf(s->transform().position()), s->sortingOrder, [&, s] {
            GLuint tex = textures_.get(s->texture, frame);
            Vec4 uvRect = s->uvRect;
            if (!s->texture && !s->sprite.empty() && atlas) {
                if (const auto* region = atlas->find(s->sprite)) {
                    tex = textures_.get(*atlas, frame);
                    const Vec4 uv = atlas->uv(*region);
                    uvRect = {uv.x, uv.y, uv.z - uv.x, uv.w - uv.y};
                }
            }
            const Vec2 lo = -s->pivot * s->size, hi = (Vec2(1) - s->pivot) * s->size;
            Vec3 p[4];
            const Vec2 local[4] = {{lo.x, lo.y}, {hi.x, lo.y}, {hi.x, hi.y}, {lo.x, hi.y}};
            if (s->billboard) {
                const Vec3 scale = s->transform().lossyScale(), origin = s->transform().position();
                for (int i = 0; i < 4; ++i) p[i] = origin + camRight * (local[i].x * scale.x) + camUp * (local[i].y * scale.y);
            } else {
                const Mat4 m = s->transform().worldMatrix();
                for (int i = 0; i < 4; ++i) p[i] = Vec3(m * Vec4(local[i], 0, 1));
            }
            float u0 = uvRect.x, u1 = uvRect.x + uvRect.z;
            if (s->flipX) std::swap(u0, u1);
            const float vTop = uvRect.y, vBottom = uvRect.y + uvRect.w;
            const Vec2 uv[4] = {{u0, vBottom}, {u1, vBottom}, {u1, vTop}, {u0, vTop}};
            const Color c[4] = {s->color, s->color, s->color, s->color};
            pushQuad(p, uv, c, kModeTexture, tex);
        }});
    }

    for (eng::TextRenderer* t : world.findObjectsOfType<eng::TextRenderer>()) {
        if (!visible(*t) || t->text.empty() || t->color.a <= 0) continue;
        entries.push_back({depthOf(t->transform().position()), 0, [&, t] {
            constexpr float kRaster = 64;
            const auto block = text_.layout.layout(t->text, kRaster, t->bold, t->align);
            const float s = t->characterSize / kRaster;
            const int a = static_cast<int>(t->anchor);
            const float ax = block.width * 0.5f * static_cast<float>(a % 3), ay = block.height * 0.5f * static_cast<float>(a / 3);
            const Mat4 m = t->transform().worldMatrix();
            const Vec3 origin = t->transform().position(), scale = t->transform().lossyScale();
            auto place = [&](float px, float py) {
                const Vec2 local{(px - ax) * s, -(py - ay) * s};
                return t->billboard ? origin + camRight * (local.x * scale.x) + camUp * (local.y * scale.y) : Vec3(m * Vec4(local, 0, 1));
            };
            const Color c[4] = {t->color, t->color, t->color, t->color};
            for (const auto& g : block.glyphs) {
                const Vec3 p[4] = {place(g.x, g.y + g.h), place(g.x + g.w, g.y + g.h), place(g.x + g.w, g.y), place(g.x, g.y)};
                const Vec2 uv[4] = {{g.u0, g.v1}, {g.u1, g.v1}, {g.u1, g.v0}, {g.u0, g.v0}};
                pushQuad(p, uv, c, kModeGlyph, 0);
            }
        }});
    }

    for (eng::LineRenderer* l : world.findObjectsOfType<eng::LineRenderer>()) {
        if (!visible(*l) || l->points.size() < 2 || l->width <= 0) continue;
        auto points = l->worldPoints();
        if (l->loop) points.push_back(points.front());
        eng::Bounds b;
        for (const Vec3& p : points) b.add(p);
        entries.push_back({depthOf(b.center()), 0, [&, l, points] {
            float total = 0;
            std::vector<float> along{0};
            for (std::size_t i = 1; i < points.size(); ++i) along.push_back(total += glm::distance(points[i - 1], points[i]));
            auto sideAt = [&](std::size_t i) {
                const Vec3 tangent = points[std::min(i + 1, points.size() - 1)] - points[i > 0 ? i - 1 : 0];
                const Vec3 side = glm::cross(tangent, points[i] - eye);
                const float len = glm::length(side);
                return len > 1e-6f ? side / len * (l->width * 0.5f) : camUp * (l->width * 0.5f);
            };
            for (std::size_t i = 0; i + 1 < points.size(); ++i) {
                const Vec3 s0 = sideAt(i), s1 = sideAt(i + 1);
                const Color c0 = eng::lerp(l->startColor, l->endColor, total > 0 ? along[i] / total : 0.0f);
                const Color c1 = eng::lerp(l->startColor, l->endColor, total > 0 ? along[i + 1] / total : 1.0f);
                const Vec3 p[4] = {points[i] - s0, points[i + 1] - s1, points[i + 1] + s1, points[i] + s0};
                const Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
                const Color c[4] = {c0, c1, c1, c0};
                pushQuad(p, uv, c, kModeTexture, 0);
            }
        }});
    }

    for (eng::ParticleEmitter* e : world.findObjectsOfType<eng::ParticleEmitter>()) {
        if (!visible(*e) || e->particleCount() == 0) continue;
        entries.push_back({depthOf(e->transform().position()), 0, [&, e] {
            const float mode = e->shape == eng::ParticleEmitter::Shape::Round ? kModeRound
                               : e->shape == eng::ParticleEmitter::Shape::Streak ? kModeStreak
                                                                                : kModeTexture;
            const Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
            for (const auto& particle : e->particles()) {
                const Vec3 center = e->worldPosition(particle);
                const float half = particle.size * 0.5f;
                Vec3 right = camRight * half, up = camUp * half;
                if (e->shape == eng::ParticleEmitter::Shape::Streak) {
                    const Vec3 v = e->worldSpace ? particle.velocity : e->transform().transformDirection(particle.velocity);
                    const float speed = glm::length(v);
                    if (speed > 1e-4f) {
                        up = v / speed * std::max(half, speed * 0.03f);
                        const Vec3 side = glm::cross(v, center - eye);
                        const float len = glm::length(side);
                        right = len > 1e-6f ? side / len * (half * 0.3f) : right * 0.3f;
                    }
                }
                const Vec3 p[4] = {center - right - up, center + right - up, center + right + up, center - right + up};
                const Color c[4] = {particle.color, particle.color, particle.color, particle.color};
                pushQuad(p, uv, c, mode, 0);
            }
        }});
    }
    if (entries.empty()) return;
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return a.distance != b.distance ? a.distance > b.distance : a.order < b.order;
    });
    for (const Entry& e : entries) e.emit();
    if (blendVertices_.empty()) return;

    const GLuint glyphTexture = glyphs_.sync();
    glBindVertexArray(blendVao_);
    glBindBuffer(GL_ARRAY_BUFFER, blendVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(blendVertices_.size() * sizeof(BlendVertex)), blendVertices_.data(), GL_STREAM_DRAW);
    blendShader_.use();
    glUniformMatrix4fv(blendShader_.uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform1i(blendShader_.uniform("uTexture"), 0);
    glUniform1i(blendShader_.uniform("uGlyphs"), 1);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, glyphTexture);
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    for (const BlendBatch& b : blendBatches_) {
        glBindTexture(GL_TEXTURE_2D, b.texture ? b.texture : textures_.white());
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(b.first), static_cast<GLsizei>(b.count));
        ++stats_.drawCalls;
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

} // namespace platform
