/*
 * Turns SDL events into engine input, partly at once and partly by polling. handle() takes each
 * event: keys, mouse and touches go straight to eng::Input, while quit and screenshot requests are
 * only latched as flags for the caller to read. Controllers are opened and closed as they come and
 * go, and finishFrame() then reads their sticks and d-pads once after the frame's events. The
 * finger map links press, move and lift of one touch through a stable slot number.
 */
#include "platform/SdlInput.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

SdlInput::SdlInput() {
    // Touches arrive as touches only; the engine already lets the mouse drive touch 0.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Remembered so that the destructor only shuts down a subsystem that this object did start.
    ownsControllers_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

SdlInput::~SdlInput() {
    // Controllers have to be closed while their subsystem is still running, so this comes before
    // the quit.
    for (auto& [id, c] : controllers_) SDL_GameControllerClose(c);
    if (ownsControllers_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// Reading clears the flag, so several presses between two calls give one screenshot.
bool SdlInput::takeScreenshotRequest() {
    const bool asked = screenshot_;
    screenshot_ = false;
    return asked;
}

eng::Key SdlInput::keyFromSdl(SDL_Keycode k) {
    using eng::Key;
    // The ranges map by offset, so eng::Key must keep its letters, digits and function keys
    // consecutive: SDLK_c is SDLK_a + 2 and becomes Key::A + 2.
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Num0) + (k - SDLK_0));
    // SDL orders the keypad 1 to 9 and then 0, so this range starts at Num1 and keypad 0 has its
    // own case below.
    if (k >= SDLK_KP_1 && k <= SDLK_KP_9) return static_cast<Key>(static_cast<int>(Key::Num1) + (k - SDLK_KP_1));
    if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (k - SDLK_F1));
    switch (k) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return Key::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Return;
    case SDLK_SPACE: return Key::Space;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_TAB: return Key::Tab;
    case SDLK_LSHIFT: return Key::LeftShift;
    case SDLK_RSHIFT: return Key::RightShift;
    case SDLK_LCTRL: return Key::LeftCtrl;
    case SDLK_RCTRL: return Key::RightCtrl;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_KP_0: return Key::Num0;
    case SDLK_MINUS:
    case SDLK_KP_MINUS: return Key::Minus;
    case SDLK_EQUALS: return Key::Equals;
    case SDLK_COMMA: return Key::Comma;
    case SDLK_PERIOD: return Key::Period;
    case SDLK_SLASH: return Key::Slash;
    case SDLK_SEMICOLON: return Key::Semicolon;
    case SDLK_QUOTE: return Key::Apostrophe;
    case SDLK_LEFTBRACKET: return Key::LeftBracket;
    case SDLK_RIGHTBRACKET: return Key::RightBracket;
    default: return Key::Unknown;
    }
}

// Returns the slot a finger already holds. An unknown finger gets a new slot only with `allocate`,
// otherwise -1, which callers must check.
int SdlInput::fingerSlot(SDL_FingerID id, bool allocate) {
    if (auto it = fingers_.find(id); it != fingers_.end()) return it->second;
    if (!allocate) return -1;
    // The lowest free slot, so a second finger is touch 2 even if the first came and went.
    int slot = 0;
    while (std::any_of(fingers_.begin(), fingers_.end(), [&](const auto& f) { return f.second == slot; })) ++slot;
    fingers_[id] = slot;
    return slot;
}

// Both converters flip y, as SDL counts down from the top. With an 800x600 window and a 1600x1200
// drawable, mouse (100, 50) becomes (200, 1100), and a touch at (0.25, 0.25) becomes (400, 900).
void SdlInput::handle(const SDL_Event& e, eng::Input& input, eng::Vec2 window, eng::Vec2 drawable) {
    // A window with no size would divide by zero, so that axis falls back to a scale of 1.
    const eng::Vec2 scale{window.x > 0 ? drawable.x / window.x : 1.0f, window.y > 0 ? drawable.y / window.y : 1.0f};
    auto fromWindow = [&](float x, float y) { return eng::Vec2(x * scale.x, drawable.y - y * scale.y); };
    auto fromNormalized = [&](float x, float y) { return eng::Vec2(x * drawable.x, (1.0f - y) * drawable.y); };
    switch (e.type) {
    case SDL_QUIT: quit_ = true; break;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            // Keys released while another window has focus would otherwise stay held.
            input.releaseAll();
            input.setFocus(false);
            mouseHeld_ = false;
            // Forgotten fingers get no slot from later move or lift events, so those are ignored
            // until the finger is pressed anew.
            fingers_.clear();
        } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
            input.setFocus(true);
        }
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        // Auto-repeat is dropped, so a held key reaches the engine as one press.
        if (e.key.repeat) break;
        const eng::Key k = keyFromSdl(e.key.keysym.sym);
        if (k == eng::Key::Unknown) break;
        input.setKey(k, e.type == SDL_KEYDOWN);
        if (k == eng::Key::F12 && e.type == SDL_KEYDOWN) screenshot_ = true;
        break;
    }
    case SDL_MOUSEMOTION:
        // Motion carries the held state from the last button event, so a drag stays a drag.
        if (e.motion.which != SDL_TOUCH_MOUSEID)
            input.setPointer(fromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)), mouseHeld_);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        mouseHeld_ = e.type == SDL_MOUSEBUTTONDOWN;
        input.setPointer(fromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y)), mouseHeld_);
        break;
    case SDL_MOUSEWHEEL: input.addWheel(e.wheel.preciseY); break;
    case SDL_FINGERDOWN:
        input.fingerDown(fingerSlot(e.tfinger.fingerId, true), fromNormalized(e.tfinger.x, e.tfinger.y));
        break;
    case SDL_FINGERMOTION:
        if (const int slot = fingerSlot(e.tfinger.fingerId, false); slot >= 0)
            input.fingerMove(slot, fromNormalized(e.tfinger.x, e.tfinger.y));
        break;
    case SDL_FINGERUP:
        if (const int slot = fingerSlot(e.tfinger.fingerId, false); slot >= 0) {
            input.fingerUp(slot, fromNormalized(e.tfinger.x, e.tfinger.y));
            // Erased only after the lift is reported; this frees the slot for the next finger.
            fingers_.erase(e.tfinger.fingerId);
        }
        break;
    case SDL_CONTROLLERDEVICEADDED:
        // Here `which` is a device index, but in the removal event it is the joystick instance id.
        // The map is therefore keyed by instance id, so that removal finds the right entry.
        if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which))
            controllers_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c))] = c;
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        if (auto it = controllers_.find(e.cdevice.which); it != controllers_.end()) {
            SDL_GameControllerClose(it->second);
            controllers_.erase(it);
        }
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        // B (east) is the back button, like Escape; A confirms like Return.
        if (e.cbutton.button == SDL_CONTROLLER_BUTTON_B)
            input.setKey(eng::Key::Escape, e.type == SDL_CONTROLLERBUTTONDOWN);
        if (e.cbutton.button == SDL_CONTROLLER_BUTTON_A)
            input.setKey(eng::Key::Return, e.type == SDL_CONTROLLERBUTTONDOWN);
        break;
    default: break;
    }
}

// Sends the strongest direction and tilt among the controllers. Both start at zero and are sent
// even with none connected, so unplugging one does not leave a direction held.
void SdlInput::finishFrame(eng::Input& input) {
    eng::Vec2 direction{0};
    float tilt = 0;
    for (const auto& entry : controllers_) {
        SDL_GameController* c = entry.second;
        auto axis = [c](SDL_GameControllerAxis a) {
            // Raw axes run from -32768 to 32767, so full negative lands just past -1 and is
            // clamped. Values under 0.2 count as rest: raw 6553 gives 0, raw 6554 gives about 0.2.
            const float v = static_cast<float>(SDL_GameControllerGetAxis(c, a)) / 32767.0f;
            return std::abs(v) < 0.2f ? 0.0f : std::clamp(v, -1.0f, 1.0f);
        };
        // SDL's stick y grows downward, hence the minus sign.
        eng::Vec2 d{axis(SDL_CONTROLLER_AXIS_LEFTX), -axis(SDL_CONTROLLER_AXIS_LEFTY)};
        // A pressed d-pad button replaces the stick's value on its axis. Diagonals are not
        // normalized here: up and right give (1, 1), of length about 1.41.
        if (SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_DPAD_LEFT)) d.x = -1;
        if (SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_DPAD_RIGHT)) d.x = 1;
        if (SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_DPAD_UP)) d.y = 1;
        if (SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_DPAD_DOWN)) d.y = -1;
        // Strictly longer, so on a tie the controller with the lower instance id wins.
        if (glm::length(d) > glm::length(direction)) direction = d;
        // A desktop has no accelerometer: the right stick stands in for tilting the device sideways.
        if (const float x = axis(SDL_CONTROLLER_AXIS_RIGHTX); std::abs(x) > std::abs(tilt)) tilt = x;
    }
    input.setGamepadDirection(direction);
    input.setAcceleration({tilt, 0, 0});
}

} // namespace platform
