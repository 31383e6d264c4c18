#pragma once
#include <SDL.h>

#include <map>

#include "engine/core/Math.hpp"
#include "engine/input/Input.hpp"

namespace platform {

// Turns SDL events into the engine's input: the mouse is the pointer, real fingers are
// touches, keys map to eng::Key, a game controller's stick or d-pad is the controller
// direction. Positions become framebuffer pixels with y up from the bottom-left.
class SdlInput {
public:
    SdlInput();
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    // windowSize: SDL's window coordinates; drawableSize: framebuffer pixels.
    void handle(const SDL_Event& event, eng::Input& input, eng::Vec2 windowSize, eng::Vec2 drawableSize);
    // After the frame's events: held state that is read rather than evented (the sticks).
    void finishFrame(eng::Input& input);

    bool quitRequested() const { return quit_; }
    // F12 was pressed since the last call.
    bool takeScreenshotRequest();

    static eng::Key keyFromSdl(SDL_Keycode key);

private:
    int fingerSlot(SDL_FingerID id, bool allocate);

    std::map<SDL_JoystickID, SDL_GameController*> controllers_;
    std::map<SDL_FingerID, int> fingers_;
    bool mouseHeld_ = false;
    bool quit_ = false;
    bool screenshot_ = false;
    bool ownsControllers_ = false;
};

} // namespace platform
