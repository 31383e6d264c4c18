/*
 * Turns raw key, pointer and finger reports into the input state of one frame. Reports update held
 * state and set one-frame edges, which beginFrame() clears, so it has to run before a frame's
 * reports come in. Pointer and fingers both go through updateTouch(), which keeps touches_ in the
 * order the touches began. takeTouch() hides a touch from touches(), whose filtered list is
 * rebuilt on demand once leftOverStale_ is set.
 */
#include "engine/input/Input.hpp"

#include <algorithm>
#include <cstring>

namespace eng {

namespace {
// Indexed by the integer value of Key, so the order must match the enum. The assert below checks
// the count only and does not notice two swapped names.
constexpr std::string_view kKeyNames[] = {
    "Unknown",
    "Escape",
    "Return",
    "Space",
    "Backspace",
    "Tab",
    "LeftShift",
    "RightShift",
    "LeftCtrl",
    "RightCtrl",
    "Left",
    "Right",
    "Up",
    "Down",
    "A",
    "B",
    "C",
    "D",
    "E",
    "F",
    "G",
    "H",
    "I",
    "J",
    "K",
    "L",
    "M",
    "N",
    "O",
    "P",
    "Q",
    "R",
    "S",
    "T",
    "U",
    "V",
    "W",
    "X",
    "Y",
    "Z",
    "0",
    "1",
    "2",
    "3",
    "4",
    "5",
    "6",
    "7",
    "8",
    "9",
    "F1",
    "F2",
    "F3",
    "F4",
    "F5",
    "F6",
    "F7",
    "F8",
    "F9",
    "F10",
    "F11",
    "F12",
    "Minus",
    "Equals",
    "Comma",
    "Period",
    "Slash",
    "Semicolon",
    "Apostrophe",
    "LeftBracket",
    "RightBracket",
};
static_assert(std::size(kKeyNames) == static_cast<std::size_t>(Key::Count));
} // namespace

Key keyFromName(std::string_view name) {
    // Sizes are compared first because strncasecmp stops at name.size(): without that, "Esc" would
    // match "Escape". Case is ignored.
    for (std::size_t i = 0; i < std::size(kKeyNames); ++i)
        if (kKeyNames[i].size() == name.size() && strncasecmp(kKeyNames[i].data(), name.data(), name.size()) == 0)
            return static_cast<Key>(i);
    return Key::Unknown;
}

std::string_view keyName(Key key) {
    const auto i = static_cast<std::size_t>(key);
    // A negative Key becomes a huge size_t, so this one bound check covers both ends.
    return i < std::size(kKeyNames) ? kKeyNames[i] : "Unknown";
}

bool Input::anyKeyDown() const {
    return std::any_of(keys_.begin(), keys_.end(), [](const KeyState& k) { return k.down; }) || pointerDown();
}

const std::vector<Touch>& Input::touches() const {
    if (taken_.empty()) return touches_;
    // The result refers to a cached member, so a later rebuild changes what an earlier caller
    // still holds.
    if (leftOverStale_) {
        leftOver_.clear();
        for (const Touch& t : touches_)
            if (!touchTaken(t.fingerId)) leftOver_.push_back(t);
        leftOverStale_ = false;
    }
    return leftOver_;
}

void Input::takeTouch(int fingerId) {
    if (touchTaken(fingerId)) return;
    taken_.push_back(fingerId);
    leftOverStale_ = true;
}

bool Input::touchTaken(int fingerId) const { return std::find(taken_.begin(), taken_.end(), fingerId) != taken_.end(); }

Vec2 Input::controllerDirection() const {
    Vec2 keys{0};
    if (key(Key::Left) || key(Key::A)) keys.x -= 1;
    if (key(Key::Right) || key(Key::D)) keys.x += 1;
    if (key(Key::Down) || key(Key::S)) keys.y -= 1;
    if (key(Key::Up) || key(Key::W)) keys.y += 1;
    // Sources add up before the clamp: Right held (1) plus a stick at 0.5 gives 1.5, cut to 1.
    // Opposite keys cancel out. The clamp is per axis, so a diagonal can be (1, 1), longer than 1.
    Vec2 d = keys + gamepad_ + pad_;
    return glm::clamp(d, Vec2(-1), Vec2(1));
}

void Input::beginFrame() {
    for (auto& k : keys_) k.down = k.up = false;
    pointerDown_ = pointerUp_ = false;
    wheel_ = 0;
    // A finished touch stays listed for the frame in which it ended and goes here. This must
    // precede the clean-up of taken_, which keeps an id only while its touch is still listed.
    std::erase_if(touches_,
                  [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Cancelled; });
    for (auto& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = Vec2(0);
    }
    std::erase_if(taken_, [&](int id) {
        return std::none_of(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == id; });
    });
    leftOverStale_ = true;
}

void Input::setKey(Key k, bool held) {
    auto& s = keys_[index(k)];
    // Edges come from a change of held, so repeated reports of a held key set nothing. A press and
    // release within one frame leave both down and up set.
    if (held && !s.held) s.down = true;
    if (!held && s.held) s.up = true;
    s.held = held;
}

bool Input::realTouchDown() const {
    return std::any_of(touches_.begin(), touches_.end(), [](const Touch& t) {
        return t.fingerId >= kRealFingerBase && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Cancelled;
    });
}

void Input::updateTouch(int fingerId, Vec2 position, TouchPhase phase) {
    leftOverStale_ = true;
    // A reused id starts untaken, even if a widget owned the previous touch with it.
    if (phase == TouchPhase::Began) std::erase(taken_, fingerId);
    auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == fingerId; });
    if (phase == TouchPhase::Began) {
        if (it != touches_.end()) touches_.erase(it);
        touches_.push_back({fingerId, position, Vec2(0), TouchPhase::Began});
        return;
    }
    // Moves and ends for a finger that never began are ignored.
    if (it == touches_.end()) return;
    // Deltas add up over a frame: reports at x 10, 13 and 18 give 8, not 5.
    it->deltaPosition += position - it->position;
    it->position = position;
    if (phase == TouchPhase::Moved) {
        // A touch that begins and moves in the same frame stays Began, so readers don't miss its
        // start.
        if (it->phase != TouchPhase::Began) it->phase = TouchPhase::Moved;
    } else {
        it->phase = phase;
    }
}

void Input::setPointer(Vec2 position, bool held) {
    const bool moved = position != pointerPosition_;
    if (held && !pointerHeld_) pointerDown_ = true;
    if (!held && pointerHeld_) pointerUp_ = true;
    pointerHeld_ = held;
    pointerPosition_ = position;

    // The pointer stands in for touch 0 only while no real finger is down.
    if (pointerDown_ && !pointerTouchActive_ && !realTouchDown()) {
        updateTouch(kPointerFinger, position, TouchPhase::Began);
        pointerTouchActive_ = true;
    } else if (pointerTouchActive_) {
        if (!held) {
            updateTouch(kPointerFinger, position, TouchPhase::Ended);
            pointerTouchActive_ = false;
        } else if (moved) {
            updateTouch(kPointerFinger, position, TouchPhase::Moved);
        }
    }
}

void Input::fingerDown(int fingerId, Vec2 position) {
    // The first real finger cancels the pointer's touch, so a press is not seen as two touches.
    // Finger 0 is then stored as id 1.
    if (pointerTouchActive_) {
        updateTouch(kPointerFinger, pointerPosition_, TouchPhase::Cancelled);
        pointerTouchActive_ = false;
    }
    updateTouch(fingerId + kRealFingerBase, position, TouchPhase::Began);
}

void Input::fingerMove(int fingerId, Vec2 position) {
    updateTouch(fingerId + kRealFingerBase, position, TouchPhase::Moved);
}

void Input::fingerUp(int fingerId, Vec2 position, bool cancelled) {
    updateTouch(fingerId + kRealFingerBase, position, cancelled ? TouchPhase::Cancelled : TouchPhase::Ended);
}

void Input::releaseAll() {
    for (std::size_t i = 0; i < keys_.size(); ++i) setKey(static_cast<Key>(i), false);
    // This ends the pointer's touch first, then the loop turns every listed touch to Cancelled.
    // They remain listed until the next beginFrame().
    setPointer(pointerPosition_, false);
    for (auto& t : touches_) t.phase = TouchPhase::Cancelled;
    leftOverStale_ = true;
}

} // namespace eng
