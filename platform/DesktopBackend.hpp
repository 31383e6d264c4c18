#pragma once
#include <filesystem>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Backend.hpp"
#include "engine/ui/UiDrawList.hpp"
#include "platform/FrameFences.hpp"
#include "platform/FramePacer.hpp"

namespace eng {
class World;
}

namespace platform {

class GlRenderer;
class GlWindow;
class SdlInput;
class Typesetter;

struct DesktopConfig {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    // Render through SDL's offscreen driver: no window is shown (tests, headless screenshots).
    bool offscreen = false;
    // Draw only when a screenshot is asked for; headless runs use this to stay fast.
    bool renderOnDemand = false;
    // Hold ~60 frames a second when the display's vsync does not.
    bool paceFrames = true;
    // The 3D view's resolution against the window's (GlRenderer::sceneScale); 0 picks it: half on
    // a software rasteriser, full on a GPU. Widgets and text are always drawn at full resolution.
    float sceneScale = 1.0f;
    // Meshes built once give up their CPU copy after upload (the driver keeps its own). Only for
    // a process with one backend: a second renderer could not upload them again.
    bool freeUploadedMeshes = false;
    // Where F12 saves screenshots.
    std::filesystem::path screenshotFolder;
};

// The desktop machine: an SDL window with OpenGL 3.3, its input, the renderer and the fonts.
// Degrades instead of failing: no display means offscreen rendering, no OpenGL at all means
// a headless run (each with one warning).
class DesktopBackend final : public eng::Backend {
public:
    enum class Mode { Window, Offscreen, Headless };

    explicit DesktopBackend(DesktopConfig config = {});
    ~DesktopBackend() override;
    DesktopBackend(const DesktopBackend&) = delete;
    DesktopBackend& operator=(const DesktopBackend&) = delete;

    // Gives the world what it needs from this machine: text measured with the real font.
    void attach(eng::World& world);

    void pollInput(eng::Input& input) override;
    void render(eng::World& world) override;
    eng::Vec2 screenSize() const override;
    bool saveScreenshot(const std::string& path) override;
    bool quitRequested() const override;

    // Shows the frame drawn by render() and waits out the frame time if vsync cannot.
    void present();

    Mode mode() const { return mode_; }
    GlRenderer* renderer() { return renderer_.get(); }
    GlWindow* window() { return window_.get(); }
    Typesetter& text() { return *text_; }
    // Drawn over everything, after the UI overlay (tests, the developer overlay).
    std::vector<const eng::UiDrawList*> extraUi;
    // Milliseconds the last render() took on the CPU side, and frames presented so far.
    double lastRenderMilliseconds() const { return lastRenderMs_; }
    std::uint64_t framesPresented() const { return framesPresented_; }
    // At most two frames in flight: the one the GPU is finishing and the one being built.
    const FrameFences* fences() const { return fences_.get(); }

private:
    void draw(eng::World& world);
    void saveF12Screenshot();

    DesktopConfig config_;
    Mode mode_ = Mode::Headless;
    std::shared_ptr<Typesetter> text_;
    std::unique_ptr<GlWindow> window_;
    std::unique_ptr<GlRenderer> renderer_;
    std::unique_ptr<SdlInput> input_;
    FramePacer pacer_;
    std::unique_ptr<FrameFences> fences_;
    eng::World* world_ = nullptr;
    bool framePending_ = false;
    bool drawnThisFrame_ = false;
    bool sdlStarted_ = false;
    double lastRenderMs_ = 0;
    std::uint64_t framesPresented_ = 0;
    std::vector<std::future<void>> screenshotWrites_;
};

} // namespace platform
