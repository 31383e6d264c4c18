#include "platform/GlRenderer.hpp"

#include "engine/core/World.hpp"
#include "engine/ui/SpriteAtlas.hpp"
#include "engine/ui/UiSystem.hpp"
#include "platform/GlyphTexture.hpp"
#include "platform/GpuMeshCache.hpp"
#include "platform/GpuTextureCache.hpp"
#include "platform/Typesetter.hpp"

namespace platform {

GlRenderer::GlRenderer(std::shared_ptr<Typesetter> text)
    : text_(std::move(text)), textures_(std::make_unique<GpuTextureCache>()), glyphs_(std::make_unique<GlyphTexture>(text_->atlas)),
      meshes_(std::make_unique<GpuMeshCache>()),
      scene_(std::make_unique<SceneRenderer>(*meshes_, *textures_, *text_, *glyphs_)),
      ui_(std::make_unique<UiRenderer>(*textures_, *text_)) {}

GlRenderer::~GlRenderer() = default;

void GlRenderer::renderFrame(eng::World& world, eng::Vec2 size, const std::vector<const eng::UiDrawList*>& extraUi, bool continuous) {
    ++frame_;
    if (text_->atlas.nearlyFull()) text_->atlas.reset();
    glViewport(0, 0, static_cast<GLsizei>(size.x), static_cast<GLsizei>(size.y));
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(clearColor.r, clearColor.g, clearColor.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    scene_->render(world, size, frame_);
    glFlush();   // the rasteriser fills the 3D view while the UI is laid out

    const eng::SpriteAtlas* atlas = world.service<eng::SpriteAtlas>();
    if (eng::UiSystem* uiSystem = world.system<eng::UiSystem>()) {
        for (const eng::UiDrawList& list : uiSystem->drawLists()) ui_->draw(list, size, *glyphs_, frame_, atlas);
        ui_->draw(uiSystem->guiDrawList(), size, *glyphs_, frame_, atlas);
    }
    for (const eng::UiDrawList* list : extraUi)
        if (list) ui_->draw(*list, size, *glyphs_, frame_, atlas);
    glDisable(GL_BLEND);
    if (continuous) scene_->prepareNextFrame(world, size, frame_);

    if (frame_ % 120 == 0) {
        meshes_->collectGarbage(frame_);
        textures_->collectGarbage(frame_);
    }
}

Image GlRenderer::readPixels(eng::Vec2 size) const {
    Image image;
    image.width = static_cast<int>(size.x);
    image.height = static_cast<int>(size.y);
    if (image.width <= 0 || image.height <= 0) return image;
    const std::size_t row = static_cast<std::size_t>(image.width) * 4;
    std::vector<std::uint8_t> flipped(row * static_cast<std::size_t>(image.height));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
    // GL rows start at the bottom.
    image.pixels.resize(flipped.size());
    for (int y = 0; y < image.height; ++y)
        std::copy_n(flipped.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(image.height - 1 - y)), row,
                    image.pixels.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(y)));
    return image;
}

} // namespace platform
