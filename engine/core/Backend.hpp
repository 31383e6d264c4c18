#pragma once
#include <string>

#include "engine/core/Math.hpp"

namespace eng {

class World;
class Input;

// What the World needs from the machine it runs on. The headless backend (tests, scripted
// runs) does nothing but report a fixed screen; the desktop backend lives in platform/.
class Backend {
public:
    virtual ~Backend() = default;
    // Frame step 2: move this frame's window, mouse, touch and key events into the input.
    virtual void pollInput(Input& input) = 0;
    // Frame step 10: draw the world (and run its immediate GUI pass).
    virtual void render(World& world) = 0;
    virtual Vec2 screenSize() const = 0;
    // Saves the last rendered frame as PNG; false when this backend cannot render.
    virtual bool saveScreenshot(const std::string& path) {
        (void)path;
        return false;
    }
    virtual bool quitRequested() const { return false; }
};

class HeadlessBackend final : public Backend {
public:
    explicit HeadlessBackend(Vec2 size = {1280, 720}) : size_(size) {}
    void pollInput(Input&) override {}
    void render(World&) override {}
    Vec2 screenSize() const override { return size_; }

private:
    Vec2 size_;
};

} // namespace eng
