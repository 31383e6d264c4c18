/*
 * Takes enlarged pictures of the current frame without touching what the window shows. capture()
 * only queues a request; saveWaiting() later draws each one into a temporary framebuffer, reads it
 * back and hands the pixels to a worker for writing. It must run on the thread whose GL context is
 * current, and it leaves the default framebuffer bound with the window's viewport.
 */
#include "platform/DesktopScreenCapture.hpp"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "platform/DesktopBackend.hpp"
#include "platform/GlRenderer.hpp"
#include "platform/GlWindow.hpp"
#include "platform/PngWriter.hpp"

namespace platform {

DesktopScreenCapture::~DesktopScreenCapture() {
    for (auto& w : writes_) w.wait();
}

void DesktopScreenCapture::setWindowed(int width, int height) {
    GlWindow* window = backend_.window();
    if (!window || !window->window()) return;
    // Fullscreen is left first, so that the new size applies to an ordinary window.
    SDL_SetWindowFullscreen(window->window(), 0);
    SDL_SetWindowSize(window->window(), width, height);
}

void DesktopScreenCapture::capture(const std::string& path, int scale) {
    // The scale is held to 1 through kMaxScale: 0 becomes 1 and 9 becomes 4.
    waiting_.push_back({path, std::clamp(scale, 1, kMaxScale)});
}

void DesktopScreenCapture::saveWaiting(eng::World& world) {
    // Comes before the early return, so finished writes are released even on frames with no
    // request.
    std::erase_if(
        writes_, [](std::future<void>& f) { return f.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
    GlRenderer* renderer = backend_.renderer();
    if (waiting_.empty()) return;
    if (!renderer) {
        for (const Request& r : waiting_)
            eng::log().warning("Screenshot '" + r.path + "' could not be taken: nothing renders here.");
        waiting_.clear();
        return;
    }
    // The size this frame was laid out for; a window resized during it has its new size already.
    const eng::Vec2 screen = world.input().screenSize();
    for (const Request& r : waiting_) {
        // A 1280x720 screen at scale 2 gives a 2560x1440 picture.
        const int width = static_cast<int>(screen.x) * r.scale, height = static_cast<int>(screen.y) * r.scale;
        GLint largest = 0;
        glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &largest);
        // Checked before any GL object is made, so skipping to the next request leaves nothing to
        // delete.
        if (width <= 0 || height <= 0 || width > largest || height > largest) {
            eng::log().warning("Screenshot '" + r.path + "' could not be taken: " + std::to_string(width) + "x" +
                               std::to_string(height) + " is larger than this machine draws.");
            continue;
        }
        GLuint fbo = 0, colour = 0, depth = 0;
        glGenFramebuffers(1, &fbo);
        glGenRenderbuffers(1, &colour);
        glGenRenderbuffers(1, &depth);
        glBindRenderbuffer(GL_RENDERBUFFER, colour);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) {
            // The whole picture at its own resolution: the 3D view in full, the widgets scaled up.
            const float sceneScale = renderer->sceneScale;
            // Below 1, renderFrame() would draw the view into its own small target and then bind
            // framebuffer 0 to stretch it, so the picture would land in the window instead of this
            // framebuffer.
            renderer->sceneScale = 1;
            renderer->ui().pixelScale = static_cast<float>(r.scale);
            const eng::Vec2 size{static_cast<float>(width), static_cast<float>(height)};
            // The last argument is false because this is a one-off: no next frame is prepared at
            // the picture's size.
            renderer->renderFrame(world, size, backend_.extraUi, false);
            renderer->ui().pixelScale = 1;
            renderer->sceneScale = sceneScale;
            // readPixels() runs here, not on the worker, and reads the bound framebuffer, so it
            // must come before the unbinding below.
            writes_.push_back(std::async(std::launch::async, [image = renderer->readPixels(size), path = r.path] {
                if (writePng(path, image))
                    eng::log().info("Screenshot saved: " + path);
                else
                    eng::log().error("Cannot write the screenshot " + path);
            }));
        } else {
            eng::log().warning("Screenshot '" + r.path + "' could not be taken: no framebuffer of that size.");
        }
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteRenderbuffers(1, &depth);
        glDeleteRenderbuffers(1, &colour);
        glDeleteFramebuffers(1, &fbo);
        // renderFrame() leaves the viewport at the picture's size; later drawing to the window
        // needs its own back.
        const eng::Vec2 window = backend_.screenSize();
        glViewport(0, 0, static_cast<int>(window.x), static_cast<int>(window.y));
    }
    waiting_.clear();
}

} // namespace platform
