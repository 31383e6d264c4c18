/*
 * Draws one camera's see-through things in a single ordered pass. Each visible shadow, sprite,
 * text, line and particle emitter first becomes an entry with a depth and a closure. The entries
 * are sorted far to near, and only then do the closures run, appending triangles to `vertices_`
 * and runs of equal texture to `batches_`. The whole buffer is uploaded once and drawn batch by
 * batch in that order. It uses OpenGL throughout, so a context has to be current from construction
 * to destruction.
 */
#include "platform/BlendedPass.hpp"
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include <glm/gtc/type_ptr.hpp>

#include "engine/core/World.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/ContactShadow.hpp"
#include "engine/render/LineRenderer.hpp"
#include "engine/render/ParticleEmitter.hpp"
#include "engine/render/RenderRegistry.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/TextRenderer.hpp"
#include "engine/ui/SpriteAtlas.hpp"
#include "platform/ColorBytes.hpp"
#include "platform/GlyphTexture.hpp"
#include "platform/GpuTextureCache.hpp"
#include "platform/Shaders.hpp"
#include "platform/Typesetter.hpp"

namespace platform {

namespace {

using eng::Color;
using eng::Mat4;
using eng::Vec2;
using eng::Vec3;
using eng::Vec4;

// Written into every vertex as a float, so quads of different kinds can share a batch, and with it
// a draw call, as long as their texture is the same.
constexpr float kModeTexture = 0, kModeGlyph = 1, kModeRound = 2, kModeStreak = 3, kModeContactShadow = 4;

} // namespace

// Keeps references to the three helpers, so they have to outlive the pass.
BlendedPass::BlendedPass(GpuTextureCache& textures, Typesetter& text, GlyphTexture& glyphs)
    : textures_(textures), text_(text), glyphs_(glyphs), shader_(shaders::blend_vert, shaders::blend_frag, "blended") {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    // The vertex array remembers the buffer and layout set below, so drawing only has to bind it
    // again. A vertex takes 28 bytes: position at 0, uv at 12, colour at 20 and mode at 24.
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(2);
    // GL_TRUE makes the GPU read the bytes as 0..1, so 255 arrives as 1.0; this undoes the scaling
    // done by `unitToByte`.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, mode)));
    glBindVertexArray(0);
}

BlendedPass::~BlendedPass() {
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
}

// Gathers, sorts, emits, uploads and draws, in that order. Returns 0 without touching OpenGL's
// drawing state when no entry or no vertex comes out.
int BlendedPass::draw(eng::World& world, const eng::Camera& camera, const Mat4& viewProjection, std::uint64_t frame) {
    int drawCalls = 0;
    const Vec3 eye = camera.transform().position();
    const Vec3 camRight = camera.transform().right(), camUp = camera.transform().up(),
               camForward = camera.transform().forward();
    // Each thing drawn blended becomes a closure that appends its vertices; they run back to front.
    struct Entry {
        float distance;
        int order;
        // Runs after the gathering loops have ended, so anything local to a loop has to be
        // captured by value; references are only good for what lives as long as `draw` itself.
        std::function<void()> emit;
    };
    std::vector<Entry> entries;
    // Clearing keeps the memory, so later calls can refill both lists without allocating again.
    vertices_.clear();
    batches_.clear();

    auto pushVertex = [&](const Vec3& p, Vec2 uv, const Color& c, float mode, GLuint texture) {
        // Only neighbours are merged, because joining batches further apart would change the
        // blending order. Quads with textures A, A, B, A give three batches of 12, 6 and 6
        // vertices, starting at 0, 12 and 18.
        if (batches_.empty() || batches_.back().texture != texture) batches_.push_back({texture, vertices_.size(), 0});
        vertices_.push_back({{p.x, p.y, p.z},
                             {uv.x, uv.y},
                             {unitToByte(c.r), unitToByte(c.g), unitToByte(c.b), unitToByte(c.a)},
                             mode});
        ++batches_.back().count;
    };
    // Corners bottom-left, bottom-right, top-right, top-left.
    auto pushQuad = [&](const Vec3(&p)[4], const Vec2(&uv)[4], const Color(&c)[4], float mode, GLuint texture) {
        // Two triangles, 0-1-2 and 0-2-3, sharing the diagonal. There is no index buffer, so
        // corners 0 and 2 are written twice and a quad costs six vertices.
        for (int i : {0, 1, 2, 0, 2, 3}) pushVertex(p[i], uv[i], c[i], mode, texture);
    };
    // Depth along the view direction, not straight-line distance, so things on one plane facing
    // the camera tie and their order decides. It is negative behind the camera.
    auto depthOf = [&](const Vec3& p) { return glm::dot(p - eye, camForward); };
    auto visible = [&](const eng::Component& c) {
        return eng::RenderRegistry::live(&c) && camera.sees(c.object().layer());
    };
    eng::RenderRegistry& registry = eng::RenderRegistry::of(world);
    // May be null, so it is tested before each sprite lookup.
    const eng::SpriteAtlas* atlas = world.service<eng::SpriteAtlas>();

    for (eng::ContactShadow* shadow : registry.contactShadows()) {
        if (!visible(*shadow) || shadow->strength <= 0) continue;
        const eng::Transform& t = shadow->transform();
        // Flat on the ground, a hair above it so the floor does not hide it.
        const Vec3 origin = t.position() + Vec3(0, 0.01f - shadow->height, 0);
        // The heading is flattened so the shadow lies level however the object tilts. An object
        // facing straight up or down has no heading left, and world z stands in for it.
        Vec3 along = t.forward();
        along.y = 0;
        along = glm::length(along) > 1e-4f ? glm::normalize(along) : Vec3(0, 0, 1);
        // A quarter turn of `along` on the ground, also of length 1: (0, 0, 1) gives (1, 0, 0).
        const Vec3 across{along.z, 0, -along.x};
        const Vec3 scale = t.lossyScale();
        const Vec3 halfAcross = across * (shadow->size.x * 0.5f * std::abs(scale.x)),
                   halfAlong = along * (shadow->size.y * 0.5f * std::abs(scale.z));
        // On the ground, so before anything else blended at the same distance.
        entries.push_back(
            {depthOf(origin), std::numeric_limits<int>::min(), [&, origin, halfAcross, halfAlong, shadow] {
                 const Vec3 p[4] = {origin - halfAcross - halfAlong, origin + halfAcross - halfAlong,
                                    origin + halfAcross + halfAlong, origin - halfAcross + halfAlong};
                 const Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
                 const Color dark{0, 0, 0, std::clamp(shadow->strength, 0.0f, 1.0f)};
                 const Color c[4] = {dark, dark, dark, dark};
                 pushQuad(p, uv, c, kModeContactShadow, 0);
             }});
    }

    for (eng::SpriteRenderer* s : registry.sprites()) {
        if (!visible(*s) || s->color.a <= 0) continue;
        entries.push_back({depthOf(s->transform().position()), s->sortingOrder, [&, s] {
                               GLuint tex = textures_.get(s->texture, frame);
                               Vec4 uvRect = s->uvRect;
                               // An atlas name counts only when the sprite has no texture of its
                               // own. If the atlas lacks the name, the texture and rectangle
                               // chosen above stay in use.
                               if (!s->texture && !s->sprite.empty() && atlas) {
                                   if (const auto* region = atlas->find(s->sprite)) {
                                       tex = textures_.get(*atlas, frame);
                                       const Vec4 uv = atlas->uv(*region);
                                       // The atlas gives two corners, while `uvRect` holds a
                                       // corner and a size: (0.25, 0.5, 0.5, 1) becomes (0.25,
                                       // 0.5, 0.25, 0.5).
                                       uvRect = {uv.x, uv.y, uv.z - uv.x, uv.w - uv.y};
                                   }
                               }
                               // Places the corners so that the pivot falls on the object's
                               // origin. A 2 by 1 sprite with pivot (0.5, 0) reaches from (-1, 0)
                               // to (1, 1), standing on its origin.
                               const Vec2 lo = -s->pivot * s->size, hi = (Vec2(1) - s->pivot) * s->size;
                               Vec3 p[4];
                               const Vec2 local[4] = {{lo.x, lo.y}, {hi.x, lo.y}, {hi.x, hi.y}, {lo.x, hi.y}};
                               // A billboard takes only position and scale from its transform; the
                               // camera's axes replace its rotation. Other sprites go through the
                               // full world matrix.
                               if (s->billboard) {
                                   const Vec3 scale = s->transform().lossyScale(), origin = s->transform().position();
                                   for (int i = 0; i < 4; ++i)
                                       p[i] =
                                           origin + camRight * (local[i].x * scale.x) + camUp * (local[i].y * scale.y);
                               } else {
                                   const Mat4 m = s->transform().worldMatrix();
                                   for (int i = 0; i < 4; ++i) p[i] = Vec3(m * Vec4(local[i], 0, 1));
                               }
                               float u0 = uvRect.x, u1 = uvRect.x + uvRect.z;
                               if (s->flipX) std::swap(u0, u1);
                               // Texture v grows downwards here, so the bottom corners get the
                               // larger value.
                               const float vTop = uvRect.y, vBottom = uvRect.y + uvRect.w;
                               const Vec2 uv[4] = {{u0, vBottom}, {u1, vBottom}, {u1, vTop}, {u0, vTop}};
                               const Color c[4] = {s->color, s->color, s->color, s->color};
                               pushQuad(p, uv, c, kModeTexture, tex);
                           }});
    }

    for (eng::TextRenderer* t : registry.texts()) {
        if (!visible(*t) || t->text.empty() || t->color.a <= 0) continue;
        entries.push_back({depthOf(t->transform().position()), 0, [&, t] {
                               constexpr float kRaster = 64;
                               // Text is laid out at a fixed size of 64 and scaled afterwards, so
                               // `characterSize` changes the quads but not the layout. With a
                               // `characterSize` of 0.5, 64 layout units span 0.5 local units.
                               const auto block = text_.layout.layout(t->text, kRaster, t->bold, t->align);
                               const float s = t->characterSize / kRaster;
                               const int a = static_cast<int>(t->anchor);
                               // The anchor is read as a cell of a 3 by 3 grid, row by row from
                               // the top left. Cell 4 gives column 1 and row 1, hence half the
                               // width and half the height; cell 8 gives the full width and
                               // height, the bottom right.
                               const float ax = block.width * 0.5f * static_cast<float>(a % 3),
                                           ay = block.height * 0.5f * static_cast<float>(a / 3);
                               const Mat4 m = t->transform().worldMatrix();
                               const Vec3 origin = t->transform().position(), scale = t->transform().lossyScale();
                               auto place = [&](float px, float py) {
                                   // Layout y grows downwards and local y upwards, hence the minus
                                   // sign.
                                   const Vec2 local{(px - ax) * s, -(py - ay) * s};
                                   return t->billboard
                                              ? origin + camRight * (local.x * scale.x) + camUp * (local.y * scale.y)
                                              : Vec3(m * Vec4(local, 0, 1));
                               };
                               const Color c[4] = {t->color, t->color, t->color, t->color};
                               for (const auto& g : block.glyphs) {
                                   const Vec3 p[4] = {place(g.x, g.y + g.h), place(g.x + g.w, g.y + g.h),
                                                      place(g.x + g.w, g.y), place(g.x, g.y)};
                                   const Vec2 uv[4] = {{g.u0, g.v1}, {g.u1, g.v1}, {g.u1, g.v0}, {g.u0, g.v0}};
                                   pushQuad(p, uv, c, kModeGlyph, 0);
                               }
                           }});
    }

    for (eng::LineRenderer* l : registry.lines()) {
        if (!visible(*l) || l->points.size() < 2 || l->width <= 0) continue;
        auto points = l->worldPoints();
        // Repeating the first point closes the loop with an ordinary last segment.
        if (l->loop) points.push_back(points.front());
        eng::Bounds b;
        for (const Vec3& p : points) b.add(p);
        // The line sorts as one piece by the middle of its bounds. The closure takes its own copy
        // of the points, because this list is gone when it runs.
        entries.push_back(
            {depthOf(b.center()), 0, [&, l, points] {
                 float total = 0;
                 // Length covered up to each point, which spreads the colours by distance rather
                 // than by point count. Segments of length 1 and 3 put the middle point at 1/4 of
                 // the gradient.
                 std::vector<float> along{0};
                 for (std::size_t i = 1; i < points.size(); ++i)
                     along.push_back(total += glm::distance(points[i - 1], points[i]));
                 auto sideAt = [&](std::size_t i) {
                     // Taken from the neighbours on both sides, so adjoining segments share the
                     // same edge at a joint. The clamped indexes leave the first and last point
                     // with their single neighbour.
                     const Vec3 tangent = points[std::min(i + 1, points.size() - 1)] - points[i > 0 ? i - 1 : 0];
                     // Perpendicular to both the line and the view ray, which turns the ribbon's
                     // flat side to the camera. Where the line points straight at the eye the
                     // product vanishes, and the camera's up axis is used instead.
                     const Vec3 side = glm::cross(tangent, points[i] - eye);
                     const float len = glm::length(side);
                     return len > 1e-6f ? side / len * (l->width * 0.5f) : camUp * (l->width * 0.5f);
                 };
                 for (std::size_t i = 0; i + 1 < points.size(); ++i) {
                     const Vec3 s0 = sideAt(i), s1 = sideAt(i + 1);
                     // When all points coincide the total is 0, and the fixed ends of the gradient
                     // avoid a division by zero.
                     const Color c0 = eng::lerp(l->startColor, l->endColor, total > 0 ? along[i] / total : 0.0f);
                     const Color c1 = eng::lerp(l->startColor, l->endColor, total > 0 ? along[i + 1] / total : 1.0f);
                     const Vec3 p[4] = {points[i] - s0, points[i + 1] - s1, points[i + 1] + s1, points[i] + s0};
                     const Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
                     const Color c[4] = {c0, c1, c1, c0};
                     pushQuad(p, uv, c, kModeTexture, 0);
                 }
             }});
    }

    for (eng::ParticleEmitter* e : registry.particles()) {
        if (!visible(*e) || e->particleCount() == 0) continue;
        // An emitter is sorted as a whole by its own position; its particles keep their list order
        // and are not sorted among themselves.
        entries.push_back({depthOf(e->transform().position()), 0, [&, e] {
                               const float mode = e->shape == eng::ParticleEmitter::Shape::Round    ? kModeRound
                                                  : e->shape == eng::ParticleEmitter::Shape::Streak ? kModeStreak
                                                                                                    : kModeTexture;
                               const Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
                               for (const auto& particle : e->particles()) {
                                   const Vec3 center = e->worldPosition(particle);
                                   const float half = particle.size * 0.5f;
                                   Vec3 right = camRight * half, up = camUp * half;
                                   if (e->shape == eng::ParticleEmitter::Shape::Streak) {
                                       // Particles simulated in local space have local velocities,
                                       // which must be turned into world space before they are
                                       // compared with the eye's position.
                                       const Vec3 v = e->worldSpace
                                                          ? particle.velocity
                                                          : e->transform().transformDirection(particle.velocity);
                                       const float speed = glm::length(v);
                                       if (speed > 1e-4f) {
                                           // A streak grows with speed but never gets shorter than
                                           // the particle. At size 0.1 and speed 10 it reaches 0.3
                                           // to either side of the center and is 0.015 wide each
                                           // way. Below the speed threshold there is no direction
                                           // to follow, and the camera-facing square stays.
                                           up = v / speed * std::max(half, speed * 0.03f);
                                           const Vec3 side = glm::cross(v, center - eye);
                                           const float len = glm::length(side);
                                           // A particle flying along the view ray gives no side
                                           // direction, so the camera's right axis is narrowed by
                                           // the same factor.
                                           right = len > 1e-6f ? side / len * (half * 0.3f) : right * 0.3f;
                                       }
                                   }
                                   const Vec3 p[4] = {center - right - up, center + right - up, center + right + up,
                                                      center - right + up};
                                   const Color c[4] = {particle.color, particle.color, particle.color, particle.color};
                                   pushQuad(p, uv, c, mode, 0);
                               }
                           }});
    }
    if (entries.empty()) return drawCalls;
    // The farther entry comes first, and at equal depth the lower order, so of two sprites with
    // orders 1 and 2 the second ends up on top. Being stable, the sort leaves full ties as
    // gathered: sprites, texts, lines, then particles.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return a.distance != b.distance ? a.distance > b.distance : a.order < b.order;
    });
    for (const Entry& e : entries) e.emit();
    if (vertices_.empty()) return drawCalls;

    // Comes after the closures, because they lay out the text whose glyphs this texture has to
    // hold.
    const GLuint glyphTexture = glyphs_.sync();
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
                 GL_STREAM_DRAW);
    shader_.use();
    glUniformMatrix4fv(shader_.uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform1i(shader_.uniform("uTexture"), 0);
    glUniform1i(shader_.uniform("uGlyphs"), 1);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, glyphTexture);
    // Unit 0 is made active again so that the binds in the loop below replace the sprite texture
    // and not the glyphs on unit 1.
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_DEPTH_TEST);
    // Meshes still hide what lies behind them, but blended things do not write depth, or a nearly
    // clear one could cut out others drawn later.
    glDepthMask(GL_FALSE);
    // Mirrored scales and ribbons can wind either way, so both faces are drawn.
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    for (const Batch& b : batches_) {
        // Texture 0 marks quads that bring no image; white takes its place.
        glBindTexture(GL_TEXTURE_2D, b.texture ? b.texture : textures_.white());
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(b.first), static_cast<GLsizei>(b.count));
        ++drawCalls;
    }
    // Clearing the depth buffer obeys this mask too, so leaving it off would stop a later clear
    // from working.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    return drawCalls;
}

} // namespace platform
