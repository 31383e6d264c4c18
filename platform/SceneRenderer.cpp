/*
 * Draws a world's meshes and skies, one camera after another. gather() takes a snapshot of the
 * mesh renderers into items_, the shadow map is rendered from it or reused from the frame before,
 * and renderCamera() culls, picks detail and sorts for its own view. drawInstanced() then turns
 * each sorted list into instanced draws, for the shadow pass too. The lists hold pointers into
 * items_, so gather() must not run while one is in use. prepareNextFrame() reads items_ and
 * frameLight_, so render() or skipFrame() has to come first.
 */
#include "platform/SceneRenderer.hpp"

#include <algorithm>
#include <cmath>
#include <tuple>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/World.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/ContactShadow.hpp"
#include "engine/render/Frustum.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/RenderRegistry.hpp"
#include "platform/ColorBytes.hpp"
#include "platform/GpuMeshCache.hpp"
#include "platform/GpuTextureCache.hpp"
#include "platform/Shaders.hpp"

namespace platform {

namespace {

using eng::Color;
using eng::Mat4;
using eng::Vec2;
using eng::Vec3;
using eng::Vec4;

// Serves both as the cap on one instanced draw and as the amount of work after which
// drawInstanced() flushes.
constexpr long kTrianglesPerFlush = 16000;

// Packs one item's matrix and material into the layout that bindInstanceAttributes() describes to
// GL.
InstanceData instanceOf(const Mat4& model, const eng::Material& m) {
    InstanceData d{};
    // glm indexes by column first, so this transposes: the x translation, model[3][0], lands in
    // modelRows[3]. The fourth row of an affine matrix is 0, 0, 0, 1 and is left out.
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
    // InstanceData has room for four swatches, so kSwatches must not grow past that without
    // widening it and its attribute.
    for (int i = 0; i < eng::Material::kSwatches; ++i) {
        const Color& c = m.swatches[static_cast<std::size_t>(i)];
        d.swatches[i] = std::uint32_t{unitToByte(c.r)} | std::uint32_t{unitToByte(c.g)} << 8 |
                        std::uint32_t{unitToByte(c.b)} << 16 | std::uint32_t{unitToByte(c.a)} << 24;
    }
    return d;
}

// The copy of a mesh drawn at a level of detail, or the nearest coarser one there is.
std::shared_ptr<const eng::Mesh> atDetail(const std::shared_ptr<eng::Mesh>& mesh, DrawnMesh::Detail detail) {
    std::shared_ptr<const eng::Mesh> m = mesh;
    // Each step follows one coarse link and stops early where the chain ends: Tiny on a mesh with
    // a single coarse copy gives that copy.
    for (int level = DrawnMesh::Full; level < detail && m->coarse; ++level) m = m->coarse;
    return m;
}

// The most a model matrix stretches any length.
float largestScale(const Mat4& m) {
    // The first three columns are the images of the unit axes; a scale of (1, 2, 0.5) gives 2.
    return std::max({glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))});
}

} // namespace

SceneRenderer::SceneRenderer(GpuMeshCache& meshes, GpuTextureCache& textures, Typesetter& text, GlyphTexture& glyphs)
    : meshes_(meshes), textures_(textures), skyShader_(shaders::sky_vert, shaders::sky_frag, "sky"),
      blended_(textures, text, glyphs) {
    // The four variants come from the same two sources, told apart by the defines put in front.
    // The #version line has to lead the text, so it is part of that prefix.
    for (int textured = 0; textured < 2; ++textured)
        for (int shadowed = 0; shadowed < 2; ++shadowed) {
            const std::string defines = std::string("#version 330 core\n#define TEXTURED ") + (textured ? "1" : "0") +
                                        "\n#define SHADOWED " + (shadowed ? "1" : "0") + "\n";
            meshShaders_[textured][shadowed] =
                GlShader((defines + shaders::mesh_vert).c_str(), (defines + shaders::mesh_frag).c_str(), "mesh");
        }
    glGenBuffers(1, &instanceBuffer_);

    glGenVertexArrays(1, &skyVao_);
    glGenBuffers(1, &skyVbo_);
    glBindVertexArray(skyVao_);
    glBindBuffer(GL_ARRAY_BUFFER, skyVbo_);
    glEnableVertexAttribArray(0);
    // Each sky vertex is five floats, a corner in clip space and a view direction, in the order
    // drawSky() writes them. The pointers record the buffer bound now, so later uploads to skyVbo_
    // need no new setup.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 5 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 5 * sizeof(float), reinterpret_cast<void*>(2 * sizeof(float)));

    glBindVertexArray(0);
}

// Deleting GL objects needs the context that made them to be current still.
SceneRenderer::~SceneRenderer() {
    glDeleteBuffers(1, &instanceBuffer_);
    glDeleteBuffers(1, &skyVbo_);
    glDeleteVertexArrays(1, &skyVao_);
}

// Rebuilds items_ from the live renderers that have a non-empty mesh. Bounds are moved to world
// space here once, so that culling for each camera need not repeat it.
void SceneRenderer::gather(eng::World& world) {
    items_.clear();
    eng::RenderRegistry& registry = eng::RenderRegistry::of(world);
    ownShadowRoots_.clear();
    for (const eng::ContactShadow* c : registry.contactShadows())
        if (eng::RenderRegistry::live(c)) ownShadowRoots_.push_back(&c->object());
    const auto underOwnShadow = [this](const eng::Object& o) {
        // The walk starts at the object itself, so a ContactShadow on the mesh's own object counts
        // as well as one on a parent.
        for (const eng::Object* at = &o; at; at = at->parent())
            if (std::find(ownShadowRoots_.begin(), ownShadowRoots_.end(), at) != ownShadowRoots_.end()) return true;
        return false;
    };
    for (eng::MeshRenderer* r : registry.meshes()) {
        if (!eng::RenderRegistry::live(r) || !r->mesh || r->mesh->empty()) continue;
        const Mat4 model = r->transform().worldMatrix();
        items_.push_back({r, model, r->mesh->bounds().transformed(model), r->object().layer(),
                          !ownShadowRoots_.empty() && underOwnShadow(r->object())});
    }
}

// Draws one frame. The stats start from zero here, and without a valid mesh shader nothing is
// drawn.
void SceneRenderer::render(eng::World& world, Vec2 screen, std::uint64_t frame) {
    stats_ = Stats{};
    if (!meshShaders_[0][0].valid()) return;
    gather(world);
    const eng::Light::Settings light = eng::Light::sceneLight(world);
    frameLight_ = light;
    // prepareNextFrame() in frame 41 marks its map for 42; if the world's count is 42 now, that
    // map and its shadowsReady_ are kept. Otherwise the map is rendered here, before any camera
    // samples it.
    if (shadowMapFrame_ != world.time().frameCount()) shadowsReady_ = renderShadowMap(world, screen, light, frame);
    stats_.shadows = shadowsReady_;
    for (eng::Camera* camera : eng::Camera::visibleInDrawOrder(world)) {
        renderCamera(world, *camera, screen, light, frame);
        ++stats_.cameras;
    }
    // The cameras leave their own viewport, culling and depth test behind, so the state is put
    // back to the full screen for whatever draws next.
    glViewport(0, 0, static_cast<GLsizei>(screen.x), static_cast<GLsizei>(screen.y));
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
}

// For a frame that is not drawn: with prepare set, it still gathers the items and the light, since
// prepareNextFrame() would otherwise work from those of an earlier frame.
void SceneRenderer::skipFrame(eng::World& world, Vec2 screen, std::uint64_t frame, bool prepare) {
    stats_ = Stats{};
    if (!prepare || !meshShaders_[0][0].valid()) return;
    gather(world);
    frameLight_ = eng::Light::sceneLight(world);
    prepareNextFrame(world, screen, frame);
}

// Renders the shadow map ahead of time from this frame's items and light, and tags it with the
// next frame count so that render() can skip that work.
void SceneRenderer::prepareNextFrame(eng::World& world, Vec2 screen, std::uint64_t frame) {
    if (!meshShaders_[0][0].valid()) return;
    shadowsReady_ = renderShadowMap(world, screen, frameLight_, frame);
    shadowMapFrame_ = world.time().frameCount() + 1;
    glViewport(0, 0, static_cast<GLsizei>(screen.x), static_cast<GLsizei>(screen.y));
}

bool SceneRenderer::renderShadowMap(eng::World& world, Vec2 screen, const eng::Light::Settings& light,
                                    std::uint64_t frame) {
    // The shadow map is fitted using the main camera alone and shared by all cameras; without a
    // main camera there are no shadows.
    eng::Camera* main = eng::Camera::main(world);
    if (!main) return false;
    return shadows_.render(items_, *main, screen, light, shadowMapSize, shadowDistance,
                           [&](const std::vector<Drawn>& casters) { drawInstanced(casters, Pass::Shadow, frame); });
}

// Draws a list in as few instanced calls as its order allows: look up the GPU copies, sort into
// groups, upload all instances at once, then draw one run after another. Without shaders, as in
// the shadow pass, the current program stays bound and no uniforms are set.
void SceneRenderer::drawInstanced(const std::vector<Drawn>& items, Pass pass, std::uint64_t frame,
                                  GlShader* const (*shaders)[2]) {
    const bool transparent = pass == Pass::Transparent;
    struct Keyed {
        // Stays valid while later lookups add meshes, because an unordered_map does not move its
        // elements when it grows; only erasing an entry would break it.
        const GpuMeshCache::Entry* mesh;
        GLuint texture;
        const Item* item;
        int flags; // receives shadows (1), unlit (2)
    };
    std::vector<Keyed> keyed;
    keyed.reserve(items.size());
    for (const auto [item, detail] : items) {
        const GpuMeshCache::Entry* e = meshes_.get(atDetail(item->renderer->mesh, detail), frame);
        // The shadow pass leaves texture and flags at 0, so casters group by mesh alone, whatever
        // their materials.
        const GLuint texture = pass == Pass::Shadow ? 0 : textures_.get(item->renderer->material.texture, frame);
        const int flags = pass == Pass::Shadow
                              ? 0
                              : (item->renderer->receiveShadows ? 1 : 0) | (item->renderer->material.unlit ? 2 : 0);
        // get() returns null for a mesh it cannot supply; such an item is left out instead of
        // ending the pass.
        if (e && e->indexCount > 0) keyed.push_back({e, texture, item, flags});
    }
    // Opaque: group by shader, mesh, texture and flags, near to far inside a group (the order given).
    // Transparent: keep the back-to-front order given.
    const GLuint white = textures_.white();
    if (!transparent)
        std::stable_sort(keyed.begin(), keyed.end(), [white](const Keyed& a, const Keyed& b) {
            // False sorts before true, so untextured items come first and the shader changes at
            // most once in an opaque pass. The pointer order of meshes means nothing; it only
            // brings equal ones together.
            return std::tuple(a.texture != white, a.mesh, a.texture, a.flags) <
                   std::tuple(b.texture != white, b.mesh, b.texture, b.flags);
        });
    instances_.clear();
    // Filled after the sort, so that instance i belongs to keyed[i]; the byte offset passed for
    // each draw relies on this.
    for (const Keyed& k : keyed) instances_.push_back(instanceOf(k.item->model, k.item->renderer->material));
    if (instances_.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(InstanceData)), instances_.data(),
                 GL_STREAM_DRAW);
    glActiveTexture(GL_TEXTURE0);
    GLuint boundTexture = 0;
    GlShader* boundShader = nullptr;
    // Flags run from 0 to 3, so -1 forces the first uniform write.
    int boundFlags = -1;
    long sinceFlush = 0;
    for (std::size_t begin = 0; begin < keyed.size();) {
        if (shaders) {
            GlShader* shader = (*shaders)[keyed[begin].texture != white ? 1 : 0];
            if (shader != boundShader) {
                shader->use();
                boundShader = shader;
                // Uniform values belong to a program, so what was set on the previous shader says
                // nothing about this one.
                boundFlags = -1;
            }
            if (keyed[begin].flags != boundFlags) {
                boundFlags = keyed[begin].flags;
                glUniform2f(shader->uniform("uFlags"), (boundFlags & 1) ? 1.0f : 0.0f, (boundFlags & 2) ? 1.0f : 0.0f);
            }
        }
        // A run is extended over equal neighbours only when order is free. Transparent items go
        // one per draw, which keeps them back to front.
        std::size_t end = begin + 1;
        if (!transparent)
            while (end < keyed.size() && keyed[end].mesh == keyed[begin].mesh &&
                   keyed[end].texture == keyed[begin].texture && keyed[end].flags == keyed[begin].flags)
                ++end;
        // The vertex array must be bound first, since the instance pointers are stored in it. They
        // are set anew for each draw because the offset changes with begin.
        glBindVertexArray(keyed[begin].mesh->vao);
        bindInstanceAttributes(instanceBuffer_, begin * sizeof(InstanceData));
        if (keyed[begin].texture != boundTexture) {
            glBindTexture(GL_TEXTURE_2D, keyed[begin].texture);
            boundTexture = keyed[begin].texture;
        }
        // The software rasteriser only starts on work that has been flushed, so long passes are
        // handed over in pieces: its threads fill pixels while this thread sets up the next piece.
        const long perInstance = std::max<long>(1, keyed[begin].mesh->indexCount / 3);
        // With 500 triangles a copy, 16000 / 500 allows 32 per draw, so 100 copies go as 32, 32,
        // 32 and 4. A mesh of 20000 triangles gives 0, raised to 1 so that the loop still moves
        // on.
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
        // When the cap cut a run short, the next turn starts inside it and picks up the remaining
        // copies.
        begin = end;
    }
    // Unbinding keeps a later index buffer bind from changing the last mesh's vertex array.
    glBindVertexArray(0);
}

// Fills the camera's rectangle with a gradient, giving each corner a direction that is
// interpolated across the quad.
void SceneRenderer::drawSky(const eng::Camera& camera, Vec2 screen) {
    const Vec4 r = camera.pixelRect(screen);
    float data[4][5];
    const Vec2 ndc[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (int i = 0; i < 4; ++i) {
        Vec3 dir;
        if (camera.projection == eng::Camera::Projection::Orthographic) {
            dir = ndc[i].y > 0 ? Vec3(0, 1, 0) : Vec3(0, 0, 1); // a plain bottom-to-top gradient
        } else {
            // Maps a corner from -1..1 to screen pixels: with r.x = 100 and r.z = 800, -1 gives
            // 100 and 1 gives 900.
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
    // The cleared depth is the far plane itself, so an equal depth has to pass or the sky would
    // never show.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    // The corners run counter-clockwise while the meshes use clockwise fronts, so culling would
    // drop this quad.
    glDisable(GL_CULL_FACE);
    glDrawArrays(GL_TRIANGLE_FAN, 0, 4);
    // Depth writes must be on again, because glClear leaves the depth buffer alone while they are
    // off.
    glDepthMask(GL_TRUE);
    ++stats_.drawCalls;
}

// Sets what is the same for a whole camera; drawInstanced() adds only uFlags. glUniform calls act
// on the current program, hence use() first.
void SceneRenderer::setMeshUniforms(GlShader& shader, const eng::Camera& camera, const Mat4& viewProjection,
                                    const eng::Light::Settings& light) {
    shader.use();
    const Vec3 eye = camera.transform().position();
    glUniformMatrix4fv(shader.uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    // Scales, then shifts: light clip space -1, 0, 1 becomes texture space 0, 0.5, 1, for depth as
    // well as x and y.
    const Mat4 toTexture = glm::translate(Mat4(1.0f), Vec3(0.5f)) * glm::scale(Mat4(1.0f), Vec3(0.5f));
    const Mat4 shadowFromWorld = toTexture * shadows_.lightViewProjection();
    glUniformMatrix4fv(shader.uniform("uShadowFromWorld"), 1, GL_FALSE, glm::value_ptr(shadowFromWorld));
    // The setting points the way the light travels, the uniform back towards it. A direction of
    // zero length cannot be normalised.
    const Vec3 toLight = -glm::normalize(light.direction);
    glUniform3f(shader.uniform("uToLight"), toLight.x, toLight.y, toLight.z);
    glUniform3f(shader.uniform("uLightColor"), light.color.r * light.intensity, light.color.g * light.intensity,
                light.color.b * light.intensity);
    glUniform3f(shader.uniform("uAmbient"), light.ambientColor.r * light.ambientIntensity,
                light.ambientColor.g * light.ambientIntensity, light.ambientColor.b * light.ambientIntensity);
    glUniform3f(shader.uniform("uCameraPosition"), eye.x, eye.y, eye.z);
    glUniform1i(shader.uniform("uTexture"), 0);
    float keys[eng::Material::kSwatches][3];
    for (int i = 0; i < eng::Material::kSwatches; ++i) {
        const Color& key = eng::Material::swatch(i);
        // Vertex colours pass through the same rounding to bytes on their way to the GPU, so a key
        // and an equal vertex colour both arrive as the same n / 255.
        keys[i][0] = unitToByte(key.r) / 255.0f;
        keys[i][1] = unitToByte(key.g) / 255.0f;
        keys[i][2] = unitToByte(key.b) / 255.0f;
    }
    glUniform3fv(shader.uniform("uSwatchKeys"), eng::Material::kSwatches, &keys[0][0]);
    glUniform1i(shader.uniform("uShadowMap"), 2);
    glUniform1f(shader.uniform("uShadowStrength"), light.shadowStrength);
    const Color fog = camera.clear == eng::Camera::Clear::Sky ? camera.sky.bottom : camera.backgroundColor;
    glUniform3f(shader.uniform("uFogColor"), fog.r, fog.g, fog.b);
    // Distant things melt into the sky instead of being cut at the far plane.
    const bool fogOn = camera.clear == eng::Camera::Clear::Sky || camera.clear == eng::Camera::Clear::SolidColor;
    // A far clip of 100 starts the fog at 60 and completes it at 100. For the other clear modes
    // the range lies out of reach, and its two ends still differ.
    glUniform2f(shader.uniform("uFogRange"), fogOn ? camera.farClip * 0.6f : 1e9f, fogOn ? camera.farClip : 2e9f);
}

// Draws one camera's view in a fixed order: clear, opaque meshes, sky, transparent meshes, then
// the blended_ pass.
void SceneRenderer::renderCamera(eng::World& world, eng::Camera& camera, Vec2 screen, const eng::Light::Settings& light,
                                 std::uint64_t frame) {
    const Vec4 r = camera.pixelRect(screen);
    if (r.z < 1 || r.w < 1) return;
    const auto x = static_cast<GLint>(std::lround(r.x)), y = static_cast<GLint>(std::lround(r.y));
    const auto w = static_cast<GLsizei>(std::lround(r.z)), h = static_cast<GLsizei>(std::lround(r.w));
    glViewport(x, y, w, h);
    glScissor(x, y, w, h);
    // glClear ignores the viewport but obeys the scissor, so this keeps one camera from wiping the
    // picture of another.
    glEnable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    switch (camera.clear) {
    case eng::Camera::Clear::Sky: // drawn after the opaque meshes, only where they left a gap
    case eng::Camera::Clear::DepthOnly: glClear(GL_DEPTH_BUFFER_BIT); break;
    case eng::Camera::Clear::SolidColor:
        glClearColor(camera.backgroundColor.r, camera.backgroundColor.g, camera.backgroundColor.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        break;
    case eng::Camera::Clear::Nothing: break;
    }

    // The view matrix applies first, then the projection.
    const Mat4 viewProjection = camera.projectionMatrix(screen) * camera.viewMatrix();
    const eng::Frustum frustum(camera.cullingMatrix(screen));
    const Vec3 eye = camera.transform().position(), forward = camera.transform().forward();
    const bool orthographic = camera.projection == eng::Camera::Projection::Orthographic;
    // Pixels per world unit at distance 1 (perspective) or anywhere (orthographic).
    const float pixelScale =
        r.w * 0.5f /
        (orthographic ? std::max(camera.orthographicSize, 1e-4f)
                      : std::tan(glm::radians(std::clamp(camera.fieldOfView, 1.0f, 179.0f)) * 0.5f));
    struct Sorted {
        Drawn drawn;
        float depth;
    };
    std::vector<Sorted> opaqueSorted, transparentSorted;
    for (const Item& item : items_) {
        if (!camera.sees(item.layer) || !frustum.intersects(item.bounds)) continue;
        // Half the diagonal of the box, so a sphere of this radius around its centre encloses it.
        const float radius = glm::length(item.bounds.size()) * 0.5f;
        const float depth = glm::dot(item.bounds.center() - eye, forward);
        const float distance = orthographic ? 1.0f : depth;
        // Coarse where the whole mesh is small on screen, or where the coarse copy strays from it
        // by under a pixel even at the mesh's nearest point.
        const float nearest = orthographic ? 1.0f : std::max(depth - radius, camera.nearClip);
        const eng::Mesh& mesh = *item.renderer->mesh;
        // In perspective, radius 0.5 at distance 50 with a scale of 935 covers about 9 pixels.
        // With the eye within the sphere or in front of it, the threshold itself is used, which
        // fails the strict comparison below.
        const float onScreen = distance > radius ? radius * pixelScale / distance : coarseBelowPixels;
        // The error is a length in the mesh's own units, so it is scaled to the world first: 0.01
        // at scale 2, with 935 pixels a unit and the nearest point 40 away, strays by about 0.47
        // pixels.
        const bool coarse =
            mesh.coarse && (onScreen < coarseBelowPixels ||
                            mesh.coarseError * largestScale(item.model) * pixelScale / nearest < coarseWithinPixels);
        // Tiny needs a second coarse link as well as a small size; a mesh without one stays at
        // Coarse.
        const DrawnMesh::Detail detail = !coarse                                             ? DrawnMesh::Full
                                         : mesh.coarse->coarse && onScreen < tinyBelowPixels ? DrawnMesh::Tiny
                                                                                             : DrawnMesh::Coarse;
        (item.renderer->material.transparent ? transparentSorted : opaqueSorted).push_back({{&item, detail}, depth});
    }
    // Opaque near to far, so hidden pixels fail the depth test before shading; transparent far to near.
    std::sort(opaqueSorted.begin(), opaqueSorted.end(),
              [](const Sorted& a, const Sorted& b) { return a.depth < b.depth; });
    // Blending mixes with what is already there, so nearer surfaces have to come later.
    std::sort(transparentSorted.begin(), transparentSorted.end(),
              [](const Sorted& a, const Sorted& b) { return a.depth > b.depth; });
    std::vector<Drawn> opaque, transparent;
    for (const Sorted& s : opaqueSorted) opaque.push_back(s.drawn);
    for (const Sorted& s : transparentSorted) transparent.push_back(s.drawn);

    const int shadowed = shadowsReady_ ? 1 : 0;
    // Index 0 is the untextured variant and 1 the textured, matching how drawInstanced() picks.
    // Both get their uniforms, since one list may use both.
    GlShader* const shaders[2] = {&meshShaders_[0][shadowed], &meshShaders_[1][shadowed]};
    for (GlShader* shader : shaders) setMeshUniforms(*shader, camera, viewProjection, light);
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, shadowsReady_ ? shadows_.texture() : 0);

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
        // drawSky() turns culling off, so it is switched on again here.
        glEnable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        // Transparent meshes are still tested against opaque depth but write none, so one does not
        // cut out another.
        glDepthMask(GL_FALSE);
        drawInstanced(transparent, Pass::Transparent, frame, &shaders);
        glDepthMask(GL_TRUE);
    }
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);

    // Runs while the scissor still holds this camera's rectangle, and its result is added to the
    // draw call count.
    stats_.drawCalls += blended_.draw(world, camera, viewProjection, frame);
    glDisable(GL_SCISSOR_TEST);
}

} // namespace platform
