/*
 * Opens an SDL window with its OpenGL context, trying the normal video driver first and the
 * offscreen one second. Each attempt restarts SDL's video subsystem, creates the window and
 * context, checks the OpenGL version and sets the swap interval; a failed attempt hands its reason
 * back as text. The caller gets either a complete window or null. The remaining methods are thin
 * calls on the window and context handles.
 */
#include "platform/GlWindow.hpp"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <cstring>

#include "engine/core/Log.hpp"

namespace platform {

std::unique_ptr<GlWindow> GlWindow::tryOpen(const GlWindowConfig& config, const char* driver, std::string& error) {
    // SDL picks its video driver while the subsystem starts, so one left running by an earlier
    // attempt must be shut down before the hint below can take effect.
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // Override: the fallback must win over an SDL_VIDEODRIVER that names a driver that failed.
    // Without one, SDL's own choice (and SDL_VIDEODRIVER) applies again.
    if (driver)
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, driver, SDL_HINT_OVERRIDE);
    else
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    // The attributes apply to windows and contexts created afterwards, so they have to be set
    // before SDL_CreateWindow.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (config.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // The constructor is private, which rules out std::make_unique. From here on an early return
    // destroys whatever has been created so far.
    auto w = std::unique_ptr<GlWindow>(new GlWindow());
    w->driver_ = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    w->window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, config.width,
                                  config.height, flags);
    if (!w->window_) {
        error = SDL_GetError();
        return nullptr;
    }
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) {
        error = SDL_GetError();
        return nullptr;
    }
    // The version is encoded as major * 10 + minor, so 3.3 reads as 33 and 4.1 as 41. The query
    // needs a current context, which SDL_GL_CreateContext has just provided.
    if (epoxy_gl_version() < 33) {
        error = "OpenGL 3.3 is not available (got " + std::to_string(epoxy_gl_version()) + ")";
        return nullptr;
    }
    // Late swap tearing first (smoother when a frame is late), then plain vsync.
    w->vsync_ = SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
    return w;
}

std::unique_ptr<GlWindow> GlWindow::open(const GlWindowConfig& config) {
    std::string error;
    if (!config.offscreen) {
        if (auto w = tryOpen(config, nullptr, error)) {
            const char* asked = std::getenv("SDL_VIDEODRIVER");
            // SDL may settle on the offscreen driver by itself. That deserves a warning unless
            // SDL_VIDEODRIVER asked for exactly that driver.
            if (w->offscreen() && !(asked && std::strcmp(asked, "offscreen") == 0))
                eng::log().warning("No display found: rendering offscreen, nothing will be shown");
            return w;
        }
        eng::log().warning("No display could be opened (" + error + "): rendering offscreen, nothing will be shown");
    }
    // Reached when offscreen was requested or the first attempt failed; error is overwritten if
    // this one fails as well.
    if (auto w = tryOpen(config, "offscreen", error)) return w;
    eng::log().warning("Offscreen rendering is unavailable too (" + error + "): running without graphics");
    // A failed attempt can leave the video subsystem running, since only the next attempt would
    // stop it.
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
}

// The context goes before the window it was made for, and either may be null after a failed
// attempt. The video subsystem stays up.
GlWindow::~GlWindow() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
}

eng::Vec2 GlWindow::drawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

eng::Vec2 GlWindow::windowSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void GlWindow::swap() { SDL_GL_SwapWindow(window_); }

void GlWindow::makeCurrent() { SDL_GL_MakeCurrent(window_, context_); }

} // namespace platform
