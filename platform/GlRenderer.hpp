#pragma once
#include <memory>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/ui/UiDrawList.hpp"
#include "platform/PngWriter.hpp"
#include "platform/SceneRenderer.hpp"
#include "platform/UiRenderer.hpp"

namespace eng {
class World;
}

namespace platform {

class GlyphTexture;
class GpuMeshCache;
class GpuTextureCache;
class Typesetter;

// Draws one frame into the bound framebuffer: every camera, then the UI (every canvas's draw
// list, then the immediate Gui pass), then any extra lists. Needs a current OpenGL 3.3 context for its whole life.
class GlRenderer {
public:
    explicit GlRenderer(std::shared_ptr<Typesetter> text);
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // continuous: frames follow each other (a window), so the next frame's shadow map is made
    // now; off for one-off renders (headless screenshots).
    void renderFrame(eng::World& world, eng::Vec2 size, const std::vector<const eng::UiDrawList*>& extraUi = {},
                     bool continuous = true);
    // The bound framebuffer's pixels, rows from the top.
    Image readPixels(eng::Vec2 size) const;

    SceneRenderer& scene() { return *scene_; }
    UiRenderer& ui() { return *ui_; }
    Typesetter& text() { return *text_; }
    std::uint64_t frame() const { return frame_; }
    // Behind everything when no camera covers the window.
    eng::Color clearColor = eng::Color::rgb(0x2b3a4a);

private:
    std::shared_ptr<Typesetter> text_;
    std::unique_ptr<GpuTextureCache> textures_;
    std::unique_ptr<GlyphTexture> glyphs_;
    std::unique_ptr<GpuMeshCache> meshes_;
    std::unique_ptr<SceneRenderer> scene_;
    std::unique_ptr<UiRenderer> ui_;
    std::uint64_t frame_ = 0;
};

} // namespace platform
