#pragma once
#include <epoxy/gl.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/render/Texture.hpp"
#include "engine/ui/UiDrawList.hpp"
#include "platform/GlShader.hpp"

namespace platform {

class GlyphTexture;
class GpuTextureCache;
class Typesetter;

// Where a veil over the whole window was folded into the 3D view: a list's commands before
// `veilAt` lie under it and are drawn with the veil laid over each of them (a layer of one colour
// over a stack is the same as over each of its layers), the `veils` commands from there are not
// drawn.
struct Veiled {
    std::size_t veilAt = ~std::size_t{0};
    std::size_t veils = 0;
    eng::Color veil{0, 0, 0, 0}; // its colour, and how much it covers
};

// Draws UI draw lists over the frame: rounded rectangles and their soft shadows as
// signed-distance quads, sprites from an atlas image, text from the glyph atlas. Everything of a
// list goes into one vertex buffer; draws split where the program (shapes or images), the image
// or the clip changes. On a software rasteriser every pixel of a panel is shaded on the CPU, so a
// shape's pixels never run the texture reads of an image, nor an image's the distance field.
class UiRenderer {
public:
    UiRenderer(GpuTextureCache& textures, Typesetter& text);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // Draws into the bound framebuffer, whose size in pixels is given. Sprites come from the
    // list's atlas, or from fallbackAtlas when the list names none.
    // From the list's command `from` on (what comes before it is covered).
    void draw(const eng::UiDrawList& list, eng::Vec2 screenSize, GlyphTexture& glyphs, std::uint64_t frame,
              const eng::SpriteAtlas* fallbackAtlas = nullptr, const Veiled& veiled = {}, std::size_t from = 0);
    // Draw lists are laid out in screen pixels; a picture taken larger than the screen draws them
    // this many times larger.
    float pixelScale = 1;

    struct Vertex {
        float position[2];
        float local[2];
        float half[2];
        float uv[2];
        std::uint8_t color[4];
        std::uint8_t border[4];
        float params[4]; // corner radius, border width, softness, mode
    };

private:
    enum class Program { Shapes, Images };
    struct Batch {
        std::size_t firstIndex = 0, indexCount = 0;
        Program program = Program::Shapes;
        GLuint texture = 0; // images only: 0 is the glyph atlas
        bool clipped = false;
        eng::UiRect clip;
    };
    void addRect(const eng::UiDrawCommand& c);
    // A sprite's image varies, so the veil over it goes to the shader (in the unused border colour).
    void addSprite(const eng::UiDrawCommand& c, std::uint64_t frame, const eng::Color& veil);
    void addText(const eng::UiDrawCommand& c);
    // A quad whose corners are rotated about `pivot`; local coordinates stay unrotated.
    void addQuad(const eng::UiRect& r, eng::Vec2 localCenter, eng::Vec2 half, eng::Vec4 uv, const eng::Color& color,
                 const eng::Color& border, eng::Vec4 params, float rotationDegrees, eng::Vec2 pivot);
    // Continues the last batch when it draws the same way, else starts one.
    void use(Program program, GLuint texture, const eng::UiDrawCommand& c);

    GpuTextureCache& textures_;
    Typesetter& text_;
    GlShader shapes_, images_;
    GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
    const eng::SpriteAtlas* atlas_ = nullptr;
    std::vector<Vertex> vertices_;
    std::vector<std::uint32_t> indices_;
    std::vector<Batch> batches_;
    std::set<std::string> missingSprites_;
};

} // namespace platform
