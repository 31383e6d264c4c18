#pragma once
#include <array>
#include <string_view>
#include <vector>

#include "engine/core/Math.hpp"

namespace eng {

enum class Key : int {
    Unknown = 0,
    Escape, Return, Space, Backspace, Tab, LeftShift, RightShift, LeftCtrl, RightCtrl,
    Left, Right, Up, Down,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Minus, Equals, Comma, Period, Slash, Semicolon, Apostrophe, LeftBracket, RightBracket,
    Count
};

Key keyFromName(std::string_view name);   // "Escape", "A", "Left", "F12", ...
std::string_view keyName(Key key);

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

struct Touch {
    int fingerId = 0;
    Vec2 position{0};        // pixels, y up from the bottom-left corner
    Vec2 deltaPosition{0};
    TouchPhase phase = TouchPhase::Began;
};

// The input state of one frame. The backend (or an InputScript) reports raw changes; the
// World calls beginFrame() before sampling so "down" and "up" last exactly one frame.
// While no real finger is down, the pointer drives touch 0, so the game only reads touches.
class Input {
public:
    // Game side.
    const std::vector<Touch>& touches() const { return touches_; }
    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch* touch(int index) const { return index >= 0 && index < touchCount() ? &touches_[static_cast<std::size_t>(index)] : nullptr; }
    bool pointerHeld() const { return pointerHeld_; }
    bool pointerDown() const { return pointerDown_; }
    bool pointerUp() const { return pointerUp_; }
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

private:
    struct KeyState {
        bool held = false, down = false, up = false;
    };
    static std::size_t index(Key k) { return static_cast<std::size_t>(k); }
    bool realTouchDown() const;
    void updateTouch(int fingerId, Vec2 position, TouchPhase phase);

    std::vector<Touch> touches_;
    std::array<KeyState, static_cast<std::size_t>(Key::Count)> keys_{};
    bool pointerHeld_ = false, pointerDown_ = false, pointerUp_ = false;
    bool pointerTouchActive_ = false;
    Vec2 pointerPosition_{0};
    Vec3 acceleration_{0, 0, -1};
    Vec2 gamepad_{0}, pad_{0};
    Vec2 screenSize_{1280, 720};
    float wheel_ = 0;
    static constexpr int kPointerFinger = 0;
    static constexpr int kRealFingerBase = 1;  // real finger ids are offset so touch 0 is the pointer's
};

} // namespace eng
