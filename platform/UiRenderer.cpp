/*
 * Turns a UI draw list into one vertex and one index array, cut into batches, and draws them in
 * list order. For each command draw() calls an add function, which first calls use() to choose a
 * batch and then addQuad() to append to it. Vertices, indices, batches and the current atlas are
 * members that draw() resets before the loop. Nothing is uploaded or drawn until the loop has
 * ended, and glyph quads get their texture only then.
 */
#include "platform/UiRenderer.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/ui/SpriteAtlas.hpp"
#include "platform/ColorBytes.hpp"
#include "platform/GlyphTexture.hpp"
#include "platform/GpuTextureCache.hpp"
#include "platform/Shaders.hpp"
#include "platform/Typesetter.hpp"

namespace platform {

namespace {

// Travels in the last component of a quad's params, so panels and their shadows can share a batch.
// The first three hold corner radius, border width and shadow softness, and are zero for sprites
// and text.
constexpr float kModeRect = 0, kModeShadow = 1, kModeSprite = 2, kModeText = 3;

} // namespace

UiRenderer::UiRenderer(GpuTextureCache& textures, Typesetter& text) : textures_(textures), text_(text) {
    // Both programs come from the same sources and differ in the SHAPES define. The prefix starts
    // with #version because GLSL wants that directive ahead of the rest of the code.
    const auto program = [](bool shapes) {
        const std::string defines = std::string("#version 330 core\n#define SHAPES ") + (shapes ? "1" : "0") + "\n";
        return GlShader((defines + shaders::ui_vert).c_str(), (defines + shaders::ui_frag).c_str(),
                        shapes ? "ui shapes" : "ui images");
    };
    shapes_ = program(true);
    images_ = program(false);
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // The vertex array object remembers this index buffer binding, so draw() need not bind the
    // buffer again.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    auto floats = [&](GLuint index, GLint count, std::size_t offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, count, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset));
    };
    floats(0, 2, offsetof(Vertex, position));
    floats(1, 2, offsetof(Vertex, local));
    floats(2, 2, offsetof(Vertex, half));
    floats(3, 2, offsetof(Vertex, uv));
    glEnableVertexAttribArray(4);
    // Colours are stored as bytes and normalised, so the shader reads 0 to 255 as 0.0 to 1.0.
    glVertexAttribPointer(4, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
    glEnableVertexAttribArray(5);
    glVertexAttribPointer(5, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(Vertex, border)));
    floats(6, 4, offsetof(Vertex, params));
    glBindVertexArray(0);
}

UiRenderer::~UiRenderer() {
    glDeleteBuffers(1, &vbo_);
    glDeleteBuffers(1, &ibo_);
    glDeleteVertexArrays(1, &vao_);
}

// Makes sure the last batch fits the coming quads, and must run before addQuad(), which appends to
// that batch. Only the last batch is considered: joining an earlier one would change what is
// painted over what. Texture 0 on an image batch means the glyph texture; shape batches ignore the
// texture, so it does not split them.
void UiRenderer::use(Program program, GLuint texture, const eng::UiDrawCommand& c) {
    if (!batches_.empty()) {
        const Batch& last = batches_.back();
        const bool sameClip = last.clipped == c.clipped && (!c.clipped || last.clip == c.clip);
        if (sameClip && last.program == program && (program == Program::Shapes || last.texture == texture)) return;
    }
    Batch b;
    b.firstIndex = indices_.size();
    b.program = program;
    b.texture = texture;
    b.clipped = c.clipped;
    b.clip = c.clip;
    batches_.push_back(b);
}

// Appends four corners, clockwise from the top left, and two triangles. Here uv holds the left,
// top, right and bottom edges. Rotation moves only the positions about the pivot.
void UiRenderer::addQuad(const eng::UiRect& r, eng::Vec2 localCenter, eng::Vec2 half, eng::Vec4 uv,
                         const eng::Color& color, const eng::Color& border, eng::Vec4 params, float rotationDegrees,
                         eng::Vec2 pivot) {
    const auto base = static_cast<std::uint32_t>(vertices_.size());
    const float angle = rotationDegrees * 3.14159265f / 180.0f;
    const float cs = std::cos(angle), sn = std::sin(angle);
    const eng::Vec2 corners[4] = {{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}};
    const eng::Vec2 uvs[4] = {{uv.x, uv.y}, {uv.z, uv.y}, {uv.z, uv.w}, {uv.x, uv.w}};
    for (int i = 0; i < 4; ++i) {
        eng::Vec2 p = corners[i];
        if (rotationDegrees != 0) {
            // Screen y points down, so a positive angle turns clockwise on screen.
            const eng::Vec2 d = p - pivot;
            p = pivot + eng::Vec2(d.x * cs - d.y * sn, d.x * sn + d.y * cs);
        }
        // Taken from the unrotated corner, so the shader gets coordinates in the rectangle's own
        // frame, whatever its angle.
        const eng::Vec2 local = corners[i] - localCenter;
        vertices_.push_back({{p.x, p.y},
                             {local.x, local.y},
                             {half.x, half.y},
                             {uvs[i].x, uvs[i].y},
                             {unitToByte(color.r), unitToByte(color.g), unitToByte(color.b), unitToByte(color.a)},
                             {unitToByte(border.r), unitToByte(border.g), unitToByte(border.b), unitToByte(border.a)},
                             {params.x, params.y, params.z, params.w}});
    }
    // Indices count from the start of the whole vertex array, not of the batch: with 8 vertices
    // already there, this adds 8, 9, 10, 8, 10, 11.
    indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    batches_.back().indexCount = indices_.size() - batches_.back().firstIndex;
}

// Queues the shadow, if there is one, and then the panel, so the panel covers it. The radius is
// held to half the shorter side: a 100 by 20 panel asking for 30 gets 10.
void UiRenderer::addRect(const eng::UiDrawCommand& c) {
    use(Program::Shapes, 0, c);
    const eng::UiRect& r = c.rect;
    const eng::Vec2 center{r.x + r.w * 0.5f, r.y + r.h * 0.5f};
    const eng::Vec2 half{r.w * 0.5f, r.h * 0.5f};
    const float radius = std::clamp(c.cornerRadius, 0.0f, std::min(half.x, half.y));
    if (c.shadowSoftness > 0 && c.shadowColor.a > 0) {
        const float s = c.shadowSoftness;
        // The shadow's quad is the offset panel grown by the softness on all four sides, which
        // leaves room for the blur.
        const eng::UiRect sr{r.x + c.shadowOffset.x - s, r.y + c.shadowOffset.y - s, r.w + 2 * s, r.h + 2 * s};
        const eng::Vec4 params{radius, 0, s, kModeShadow};
        // Under an opaque panel the shadow cannot show: it is drawn as a frame around what the
        // panel covers whole (inside its rounding and its anti-aliased edge). A dialog's card
        // would otherwise shade every one of its pixels twice on a software rasteriser.
        const float inset = radius * 0.3f + 1.0f;
        // A rounded corner cuts in by about 0.293 of its radius along each axis at the diagonal,
        // so 0.3 plus a pixel stays inside it: radius 10 cuts 2.93 and the inset is 4. The hole is
        // also clipped to the shadow's quad, which a large offset can push partly off the panel.
        const float x0 = std::max(sr.x, r.x + inset), x1 = std::min(sr.x + sr.w, r.x + r.w - inset);
        const float y0 = std::max(sr.y, r.y + inset), y1 = std::min(sr.y + sr.h, r.y + r.h - inset);
        if (c.color.a >= 1.0f && c.rotationDegrees == 0 && x0 < x1 && y0 < y1) {
            // The bands keep the centre and half size of the whole shadow, so its shading runs on
            // across their seams. They cannot be used for a rotated panel, since they are laid out
            // along the screen axes.
            for (const eng::UiRect& band : sr.around({x0, y0, x1 - x0, y1 - y0}))
                if (band.w > 0 && band.h > 0)
                    addQuad(band, center + c.shadowOffset, half, {0, 0, 0, 0}, c.shadowColor, {}, params, 0, center);
        } else {
            // Turns about the panel's centre rather than the shadow's own, so the shadow's offset
            // turns with the panel.
            addQuad(sr, center + c.shadowOffset, half, {0, 0, 0, 0}, c.shadowColor, {}, params, c.rotationDegrees,
                    center);
        }
    }
    // One pixel of margin so the anti-aliased edge is not cut.
    const eng::UiRect body{r.x - 1, r.y - 1, r.w + 2, r.h + 2};
    // Only the quad grows; half keeps the panel's true size, so the drawn shape does not.
    addQuad(body, center, half, {0, 0, 0, 0}, c.color, c.borderColor,
            {radius, std::max(0.0f, c.borderWidth), 0, kModeRect}, c.rotationDegrees, center);
}

// Relies on the atlas that draw() has set. The border colour slot, which a sprite has no use for,
// carries the veil.
void UiRenderer::addSprite(const eng::UiDrawCommand& c, std::uint64_t frame, const eng::Color& veil) {
    const eng::SpriteAtlas::Region* region = atlas_ ? atlas_->find(c.sprite) : nullptr;
    if (!region) {
        // The insert succeeds only the first time a name is seen, so a missing sprite is logged
        // once and not on each frame.
        if (missingSprites_.insert(c.sprite).second)
            eng::log().warning("UI sprite '" + c.sprite + "' is not in the atlas");
        return;
    }
    use(Program::Images, textures_.get(*atlas_, frame), c);
    const eng::UiRect& r = c.rect;
    const eng::Vec2 center{r.x + r.w * 0.5f, r.y + r.h * 0.5f};
    addQuad(r, center, {r.w * 0.5f, r.h * 0.5f}, atlas_->uv(*region), c.color, veil, {0, 0, 0, kModeSprite},
            c.rotationDegrees, center);
}

// Places the laid out block in the command's rectangle. The layout has aligned the lines within
// the block, so the same alignment is applied here to the block as a whole.
void UiRenderer::addText(const eng::UiDrawCommand& c) {
    if (c.text.empty() || c.color.a <= 0) return;
    use(Program::Images, 0, c);
    const auto block = text_.layout.layout(c.text, c.fontSize, c.bold, c.align);
    const eng::UiRect& r = c.rect;
    float x = c.align == eng::TextAlign::Left     ? r.x
              : c.align == eng::TextAlign::Center ? r.x + (r.w - block.width) * 0.5f
                                                  : r.x + r.w - block.width;
    float y = c.verticalCenter ? r.y + (r.h - block.height) * 0.5f : r.y;
    if (c.rotationDegrees == 0) {
        // Whole pixels keep small text crisp.
        x = std::round(x);
        y = std::round(y);
    }
    const eng::Vec2 center{r.x + r.w * 0.5f, r.y + r.h * 0.5f};
    for (const auto& g : block.glyphs) {
        const eng::UiRect gr{x + g.x, y + g.y, g.w, g.h};
        // All glyphs turn about the centre of the command's rectangle, so the text rotates as one
        // piece.
        addQuad(gr, {gr.x, gr.y}, {0, 0}, {g.u0, g.v0, g.u1, g.v1}, c.color, {0, 0, 0, 0}, {0, 0, 0, kModeText},
                c.rotationDegrees, center);
    }
}

void UiRenderer::draw(const eng::UiDrawList& list, eng::Vec2 screen, GlyphTexture& glyphs, std::uint64_t frame,
                      const eng::SpriteAtlas* fallbackAtlas, const Veiled& veiled, std::size_t from) {
    if (!shapes_.valid() || !images_.valid() || list.commands.empty()) return;
    vertices_.clear();
    indices_.clear();
    batches_.clear();
    atlas_ = list.atlas ? list.atlas : fallbackAtlas;
    eng::UiDrawCommand underVeil;
    for (std::size_t i = from; i < list.commands.size(); ++i) {
        // The veil's own commands are left out, because the colours beneath are mixed with it
        // instead. With veilAt 5 and veils 2, commands 0 to 4 are tinted, 5 and 6 skipped, and the
        // rest drawn as they are.
        if (i >= veiled.veilAt && i < veiled.veilAt + veiled.veils) continue;
        const eng::UiDrawCommand* command = &list.commands[i];
        const bool veiledOver = i < veiled.veilAt && veiled.veil.a > 0;
        if (veiledOver) {
            underVeil = *command;
            // Works on a copy, as the list is const. White under a black veil of alpha 0.6 becomes
            // 0.4 grey; the alpha is put back so that the command covers as much as before.
            for (eng::Color* c : {&underVeil.color, &underVeil.borderColor, &underVeil.shadowColor}) {
                const float a = c->a;
                *c = eng::lerp(*c, veiled.veil, veiled.veil.a);
                c->a = a;
            }
            command = &underVeil;
        }
        const eng::UiDrawCommand& c = *command;
        // Nothing could show through an empty clip, and glScissor rejects a negative size.
        if (c.clipped && (c.clip.w <= 0 || c.clip.h <= 0)) continue;
        switch (c.kind) {
        case eng::UiDrawCommand::Kind::Rect: addRect(c); break;
        case eng::UiDrawCommand::Kind::Sprite:
            // A sprite's colours come from its texture and cannot be mixed here, so it goes out
            // with its original tint and the veil beside it.
            addSprite(veiledOver ? list.commands[i] : c, frame, veiledOver ? veiled.veil : eng::Color{0, 0, 0, 0});
            break;
        case eng::UiDrawCommand::Kind::Text: addText(c); break;
        }
    }
    if (indices_.empty()) return;
    // Comes after the loop, since laying out the text is what asks the atlas for glyphs.
    const GLuint glyphTexture = glyphs.sync();

    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
                 GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices_.size() * sizeof(std::uint32_t)),
                 indices_.data(), GL_STREAM_DRAW);
    // Positions are in UI units, so the screen is passed in them too: 1600 pixels at a scale of 2
    // are 800 units. The images program must come last, because the uImage uniform below and the
    // first value of bound both count on it being current.
    for (GlShader* shader : {&shapes_, &images_}) {
        shader->use();
        glUniform2f(shader->uniform("uScreen"), screen.x / pixelScale, screen.y / pixelScale);
    }
    glUniform1i(images_.uniform("uImage"), 0);
    glActiveTexture(GL_TEXTURE0);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // This blend function expects colours already multiplied by their alpha.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    const GlShader* bound = &images_;
    // Matches neither 0 nor 1, so the first image batch always sets the uniform.
    float glyphsBound = -1;
    for (const Batch& b : batches_) {
        if (b.indexCount == 0) continue;
        GlShader& shader = b.program == Program::Shapes ? shapes_ : images_;
        if (&shader != bound) {
            shader.use();
            bound = &shader;
        }
        if (b.program == Program::Images) {
            const float glyphs = b.texture == 0 ? 1.0f : 0.0f;
            if (glyphs != glyphsBound) {
                glUniform1f(images_.uniform("uGlyphs"), glyphs);
                glyphsBound = glyphs;
            }
            glBindTexture(GL_TEXTURE_2D, b.texture ? b.texture : glyphTexture);
        }
        if (b.clipped) {
            glEnable(GL_SCISSOR_TEST);
            // The clip is widened to whole pixels, and y is flipped because GL counts from the
            // bottom. On a 600 pixel high screen at scale 1.5, a clip with y 10.5 and height 20
            // covers rows 15 to 46, so the scissor starts at 554 and is 31 high.
            const float k = pixelScale;
            const int x0 = static_cast<int>(std::floor(b.clip.x * k)),
                      x1 = static_cast<int>(std::ceil((b.clip.x + b.clip.w) * k));
            const int y0 = static_cast<int>(std::floor(b.clip.y * k)),
                      y1 = static_cast<int>(std::ceil((b.clip.y + b.clip.h) * k));
            glScissor(x0, static_cast<int>(screen.y) - y1, x1 - x0, y1 - y0);
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        // With an index buffer bound, the last argument is a byte offset into it: first index 12
        // becomes 48.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(b.firstIndex * sizeof(std::uint32_t)));
    }
    // Blending stays on, and depth testing and culling stay off, so a later pass has to set what
    // it needs.
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
}

} // namespace platform
