#pragma once
#include <array>
#include <string_view>
#include <vector>

#include "engine/core/Math.hpp"

namespace eng {

enum class Key : int {
    Unknown = 0,
    Escape,
    Return,
    Space,
    Backspace,
    Tab,
    LeftShift,
    RightShift,
    LeftCtrl,
    RightCtrl,
    Left,
    Right,
    Up,
    Down,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Num0,
    Num1,
    Num2,
    Num3,
    Num4,
    Num5,
    Num6,
    Num7,
    Num8,
    Num9,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Minus,
    Equals,
    Comma,
    Period,
    Slash,
    Semicolon,
    Apostrophe,
    LeftBracket,
    RightBracket,
    Count
};

Key keyFromName(std::string_view name); // "Escape", "A", "Left", "F12", ...
std::string_view keyName(Key key);

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

struct Touch {
    int fingerId = 0;
    Vec2 position{0}; // pixels, y up from the bottom-left corner
    Vec2 deltaPosition{0};
    TouchPhase phase = TouchPhase::Began;
};

// The input state of one frame. The backend (or an InputScript) reports raw changes; the
// World calls beginFrame() before sampling so "down" and "up" last exactly one frame.
// While no real finger is down, the pointer drives touch 0, so the game only reads touches.
//
// Widgets see input first: in frame step 2 the widget system takes every touch that begins over
// a widget, and from then on the game's view (touches(), touch(), the pointer button) no longer
// contains it, for the touch's whole life. allTouches() is the widget system's view.
class Input {
public:
    // Game side: the touches no widget took, in the order they began.
    const std::vector<Touch>& touches() const;
    int touchCount() const { return static_cast<int>(touches().size()); }
    const Touch* touch(int index) const {
        return index >= 0 && index < touchCount() ? &touches()[static_cast<std::size_t>(index)] : nullptr;
    }
    // Fingers down, on widgets or not (a rule such as "a second finger turns the view").
    int fingerCount() const { return static_cast<int>(touches_.size()); }
    // The pointer button, unless the pointer's touch went to a widget.
    bool pointerHeld() const { return pointerHeld_ && !pointerTaken(); }
    bool pointerDown() const { return pointerDown_ && !pointerTaken(); }
    bool pointerUp() const { return pointerUp_ && !pointerTaken(); }
    Vec2 pointerPosition() const { return pointerPosition_; }
    bool key(Key k) const { return keys_[index(k)].held; }
    bool keyDown(Key k) const { return keys_[index(k)].down; }
    bool keyUp(Key k) const { return keys_[index(k)].up; }
    bool anyKeyDown() const;
    Vec3 acceleration() const { return acceleration_; }
    // Arrow keys, WASD, a gamepad stick or the on-screen pad; each axis in -1..1.
    Vec2 controllerDirection() const;
    Vec2 screenSize() const { return screenSize_; }
    float wheel() const { return wheel_; }
    // False while the window is in the background (real-time games pause then).
    bool hasFocus() const { return focused_; }

    // Widget side.
    const std::vector<Touch>& allTouches() const { return touches_; }
    // The touch belongs to a widget until it ends; a new touch with the same id starts free.
    void takeTouch(int fingerId);
    bool touchTaken(int fingerId) const;

    // Backend side.
    void beginFrame();
    void setScreenSize(Vec2 size) { screenSize_ = size; }
    void setPointer(Vec2 position, bool held);
    void setKey(Key k, bool held);
    void fingerDown(int fingerId, Vec2 position);
    void fingerMove(int fingerId, Vec2 position);
    void fingerUp(int fingerId, Vec2 position, bool cancelled = false);
    void setAcceleration(Vec3 a) { acceleration_ = a; }
    void setGamepadDirection(Vec2 d) { gamepad_ = d; }
    void setPadDirection(Vec2 d) { pad_ = d; }
    void addWheel(float w) { wheel_ += w; }
    void releaseAll();
    void setFocus(bool focused) { focused_ = focused; }

private:
    struct KeyState {
        bool held = false, down = false, up = false;
    };
    static std::size_t index(Key k) { return static_cast<std::size_t>(k); }
    bool realTouchDown() const;
    bool pointerTaken() const { return touchTaken(kPointerFinger); }
    void updateTouch(int fingerId, Vec2 position, TouchPhase phase);

    std::vector<Touch> touches_;
    std::vector<int> taken_;
    mutable std::vector<Touch> leftOver_;
    mutable bool leftOverStale_ = true;
    std::array<KeyState, static_cast<std::size_t>(Key::Count)> keys_{};
    bool pointerHeld_ = false, pointerDown_ = false, pointerUp_ = false;
    bool pointerTouchActive_ = false;
    Vec2 pointerPosition_{0};
    Vec3 acceleration_{0, 0, -1};
    Vec2 gamepad_{0}, pad_{0};
    Vec2 screenSize_{1280, 720};
    float wheel_ = 0;
    bool focused_ = true;
    static constexpr int kPointerFinger = 0;
    static constexpr int kRealFingerBase = 1; // real finger ids are offset so touch 0 is the pointer's
};

} // namespace eng
