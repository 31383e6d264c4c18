#pragma once
#include <memory>
#include <string>

#include "engine/core/Math.hpp"

struct SDL_Window;

namespace platform {

struct GlWindowConfig {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool resizable = true;
    // Straight to the offscreen driver (EGL, no display): headless screenshots and tests.
    bool offscreen = false;
    std::string title = "petgame";
};

// An SDL window with an OpenGL 3.3 core context. Uses the display if there is one; without
// one it falls back to SDL's offscreen driver, which renders the same pixels through EGL.
class GlWindow {
public:
    // Null when no OpenGL context can be made at all (the reason is logged).
    static std::unique_ptr<GlWindow> open(const GlWindowConfig& config);
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    SDL_Window* window() const { return window_; }
    // The framebuffer size in pixels (larger than the window size on high-density screens).
    eng::Vec2 drawableSize() const;
    eng::Vec2 windowSize() const;
    const std::string& driver() const { return driver_; }
    bool offscreen() const { return driver_ == "offscreen"; }
    bool vsync() const { return vsync_; }
    void swap();
    void makeCurrent();

private:
    GlWindow() = default;
    static std::unique_ptr<GlWindow> tryOpen(const GlWindowConfig& config, const char* driver, std::string& error);

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    std::string driver_;
    bool vsync_ = false;
};

} // namespace platform
