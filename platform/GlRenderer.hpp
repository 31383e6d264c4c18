#pragma once
#include <epoxy/gl.h>

#include <chrono>
#include <memory>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/ui/UiDrawList.hpp"
#include "platform/GlShader.hpp"
#include "platform/PngWriter.hpp"
#include "platform/SceneRenderer.hpp"
#include "platform/UiRenderer.hpp"

namespace eng {
class Scene;
class UiSystem;
class World;
} // namespace eng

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
    GpuMeshCache& meshCache() { return *meshes_; }
    // What the GPU caches hold: meshes, and textures (atlases included).
    std::size_t gpuMeshCount() const;
    std::size_t gpuTextureCount() const;
    // Whether the last frame skipped its cameras because an opaque UI rect covered the window.
    bool sceneHidden() const { return sceneHidden_; }
    // An opaque rect (no border, no turn, any rounding off screen) over the whole window.
    static bool coversScreen(const eng::UiDrawCommand& command, eng::Vec2 size);
    // What a UI command surely paints over in an opaque colour: an unturned rect filled opaque,
    // inset past its rounded corners, its border and its soft edge, inside its clip; empty for
    // anything else.
    static eng::UiRect opaqueArea(const eng::UiDrawCommand& command);
    // The same but see-through, with no shadow: a veil (a dialog's dimmed backdrop).
    static bool veilsScreen(const eng::UiDrawCommand& command, eng::Vec2 size);
    // How many veils the last frame mixed into the scaled-up 3D view instead of drawing them.
    int veilsFolded() const { return veilsFolded_; }
    // The 3D view's resolution against the window's (widgets and text are always drawn at full
    // resolution over it). Below 1 the view is drawn smaller and scaled up: on a software
    // rasteriser, where every pixel is shaded on the CPU, that is most of a frame's cost.
    float sceneScale = 1.0f;
    // Whether OpenGL here runs on the CPU (Mesa's llvmpipe, softpipe and the like).
    static bool softwareRasteriser();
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
    std::uint64_t sceneActivations_ = 0;

    bool sceneHidden_ = false;
    int veilsFolded_ = 0;
    // Stretches the smaller 3D view over the window, under a veil of one colour.
    GlShader upscale_;
    GLuint upscaleVao_ = 0;
    // The 3D view's own target while sceneScale < 1.
    GLuint sceneFbo_ = 0, sceneColor_ = 0, sceneDepth_ = 0;
    int sceneTargetWidth_ = 0, sceneTargetHeight_ = 0;
    eng::Vec2 sceneSize_{0, 0}; // what the 3D view was drawn at this frame

    bool bindSceneTarget(int width, int height);

    void dropWhatNoSceneUses(eng::World& world);
    void trimFreedCopies();
    // While a loading panel covers the window, the scene waiting to become active has its meshes
    // uploaded (so their CPU copies freed) a few milliseconds' worth a frame, so that its first
    // frame does not do it all at once.
    void uploadWhileCovered(eng::World& world);
    static constexpr std::chrono::milliseconds kUploadBudget{3};
    const eng::Scene* waitingScene_ = nullptr;
    std::vector<std::weak_ptr<const eng::Mesh>> pendingUploads_;
    // The UI lists in the order they are drawn.
    static std::vector<const eng::UiDrawList*> uiLists(eng::UiSystem* ui,
                                                       const std::vector<const eng::UiDrawList*>& extraUi);
    // Stretches the view over the window except under `skip` (window pixels, top-left origin).
    void upscaleScene(int width, int height, const eng::Color& veil, const eng::UiRect& skip);
    // The largest opaque area of the UI about to be drawn over the view.
    static eng::UiRect largestOpaqueArea(const std::vector<const eng::UiDrawList*>& lists, eng::Vec2 size);
    // A veil over the whole window (a dialog's dimmed backdrop) costs a blended pass over every
    // pixel. While the 3D view is scaled up anyway the veil is mixed in there instead, and laid
    // over what the UI draws under it as that is drawn: the same pixels for free.
    struct VeilFold {
        std::size_t list = ~std::size_t{0}; // the list holding the veil; none by default
        Veiled veiled;
    };
    static VeilFold foldVeil(const std::vector<const eng::UiDrawList*>& lists, eng::Vec2 size);
    // The last UI command that paints over the whole window opaquely: nothing drawn before it shows.
    struct Cover {
        std::size_t list = ~std::size_t{0}; // none by default
        std::size_t command = 0;
        bool found() const { return list != ~std::size_t{0}; }
    };
    static Cover uiCover(const std::vector<const eng::UiDrawList*>& lists, eng::Vec2 size);
};

} // namespace platform
