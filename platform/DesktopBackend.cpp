/*
 * Brings up the SDL window, the OpenGL renderer and input, and runs the frame cycle between them.
 * A frame drawn by render() stays pending until present() swaps it, either called directly or from
 * the next pollInput(), so its pixels can be read back in between. The window decides the rest:
 * without one there is no renderer and no fences, mode_ stays Headless, and the methods test those
 * pointers before using them. Screenshots read pixels on the calling thread, and F12 ones are
 * written on workers that the destructor waits for.
 */
#include "platform/DesktopBackend.hpp"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <ctime>

#include "engine/core/World.hpp"
#include "platform/CurlHttpClient.hpp"
#include "platform/GlRenderer.hpp"
#include "platform/GlWindow.hpp"
#include "platform/GpuMeshCache.hpp"
#include "platform/PngWriter.hpp"
#include "platform/SdlInput.hpp"
#include "platform/SdlLinkOpener.hpp"
#include "platform/SdlShareSheet.hpp"
#include "platform/TtfFontMetrics.hpp"
#include "platform/Typesetter.hpp"

namespace platform {

DesktopBackend::DesktopBackend(DesktopConfig config) : config_(std::move(config)) {
    // Events start apart from video, so a run without a window still has a queue to poll. The
    // result is kept so that the destructor quits only what started here.
    sdlStarted_ = SDL_InitSubSystem(SDL_INIT_EVENTS) == 0;
    text_ = std::make_shared<Typesetter>();
    GlWindowConfig windowConfig;
    windowConfig.width = config_.width;
    windowConfig.height = config_.height;
    windowConfig.fullscreen = config_.fullscreen;
    windowConfig.offscreen = config_.offscreen;
    window_ = GlWindow::open(windowConfig);
    if (window_) {
        mode_ = window_->offscreen() ? Mode::Offscreen : Mode::Window;
        renderer_ = std::make_unique<GlRenderer>(text_);
        fences_ = std::make_unique<FrameFences>(2);
        renderer_->meshCache().freeCpuCopies = config_.freeUploadedMeshes;
        // A positive setting is capped at 1: 1.5 becomes 1.0 and 0.75 stays. The rasteriser test
        // reads a GL string, so it needs the context that came with the window.
        renderer_->sceneScale = config_.sceneScale > 0             ? std::min(config_.sceneScale, 1.0f)
                                : GlRenderer::softwareRasteriser() ? 0.5f
                                                                   : 1.0f;
        pacer_.setVsync(window_->vsync());
    }
    input_ = std::make_unique<SdlInput>();
}

DesktopBackend::~DesktopBackend() {
    // Pictures still being encoded reach the disk before anything is torn down.
    for (auto& write : screenshotWrites_) write.wait();
    fences_.reset(); // GL objects go while their context is alive
    renderer_.reset();
    window_.reset();
    input_.reset();
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (sdlStarted_) SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

// Keeps the world's address for saveScreenshot(), which may draw it later, so the world must still
// be alive then.
void DesktopBackend::attach(eng::World& world) {
    world_ = &world;
    world.provide<eng::HttpClient>(std::make_shared<CurlHttpClient>(world)); // headless runs stay offline
    // Only a window a player sits at opens a browser; offscreen runs and tests log links instead.
    if (mode_ == Mode::Window) {
        world.provide<eng::LinkOpener>(std::make_shared<SdlLinkOpener>(world.log()));
        world.provide<eng::ShareSheet>(std::make_shared<SdlShareSheet>(world.log()));
    }
    // The pointer handed over aims at the layout inside the Typesetter but shares ownership of the
    // whole Typesetter, so the metrics stay valid even if the backend goes first.
    if (text_->fonts.available())
        world.provide<eng::FontMetrics>(
            std::make_shared<TtfFontMetrics>(std::shared_ptr<TextLayout>(text_, &text_->layout)));
}

eng::Vec2 DesktopBackend::screenSize() const {
    if (window_) return window_->drawableSize();
    return {static_cast<float>(config_.width), static_cast<float>(config_.height)};
}

bool DesktopBackend::quitRequested() const { return input_->quitRequested(); }

void DesktopBackend::pollInput(eng::Input& input) {
    // Shows the last frame if nobody called present() since it was drawn; clearing drawnThisFrame_
    // then makes the next screenshot draw afresh.
    if (framePending_) present();
    drawnThisFrame_ = false;
    // Window units and drawable pixels differ on high-DPI displays, so the input handler gets both
    // sizes.
    const eng::Vec2 windowSize = window_ ? window_->windowSize() : screenSize();
    const eng::Vec2 drawable = screenSize();
    SDL_Event e;
    while (SDL_PollEvent(&e)) input_->handle(e, input, windowSize, drawable);
    input_->finishFrame(input);
}

void DesktopBackend::render(eng::World& world) {
    world_ = &world;
    // On demand, drawing is left to saveScreenshot(), and F12 requests are not looked at either.
    if (!renderer_ || config_.renderOnDemand) return;
    draw(world);
    if (input_->takeScreenshotRequest()) saveF12Screenshot();
}

void DesktopBackend::draw(eng::World& world) {
    const auto start = std::chrono::steady_clock::now();
    renderer_->renderFrame(world, screenSize(), extraUi, !config_.renderOnDemand);
    lastRenderMs_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    framePending_ = true;
    drawnThisFrame_ = true;
}

bool DesktopBackend::saveScreenshot(const std::string& path) {
    if (!renderer_) return false;
    // A frame already drawn since the last pollInput() is reused; otherwise one is drawn now,
    // which needs a world from attach() or render().
    if (!drawnThisFrame_) {
        if (!world_) return false;
        draw(*world_);
    }
    if (!writePng(path, renderer_->readPixels(screenSize()))) {
        eng::log().error("Cannot write the screenshot " + path);
        return false;
    }
    return true;
}

// Runs between draw() and the swap, while the back buffer still holds the frame. The lambda's
// capture calls readPixels() on this thread, where the GL context is current; the worker only gets
// the finished image.
void DesktopBackend::saveF12Screenshot() {
    // Drops finished writes so the list does not grow with each picture; a zero wait only asks and
    // never blocks.
    std::erase_if(screenshotWrites_, [](std::future<void>& f) {
        return f.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    });
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::filesystem::path folder =
        config_.screenshotFolder.empty() ? std::filesystem::current_path() : config_.screenshotFolder;
    std::filesystem::path path = folder / (std::string("screenshot-") + stamp + ".png");
    // If the stamped name is already on disk, the endings -2, -3 and so on are tried until one is
    // free.
    for (int n = 2; std::filesystem::exists(path); ++n)
        path = folder / (std::string("screenshot-") + stamp + "-" + std::to_string(n) + ".png");
    // Encoding takes longer than a frame; the pixels are copied and written on a worker.
    screenshotWrites_.push_back(std::async(std::launch::async, [image = renderer_->readPixels(screenSize()), path] {
        if (writePng(path.string(), image))
            eng::log().info("Screenshot saved: " + path.string());
        else
            eng::log().error("Cannot write the screenshot " + path.string());
    }));
}

void DesktopBackend::present() {
    if (!framePending_ || !window_) return;
    window_->swap();
    // With a limit of two, the new fence makes two pending, so this waits for the older frame and
    // leaves one.
    if (fences_) fences_->frameSubmitted();
    framePending_ = false;
    ++framesPresented_;
    if (config_.paceFrames && !config_.renderOnDemand) pacer_.framePresented();
}

} // namespace platform
