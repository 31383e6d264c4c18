/*
 * Watches Input frame by frame and turns what it sees into an InputScript, which text() prints one
 * step per line. observe() counts frames itself, so it should run exactly once per frame. A press
 * or key stays pending until its release, when its length is known and it becomes a step.
 */
#include "engine/input/InputRecorder.hpp"

#include <charconv>

namespace eng {

namespace {
constexpr int kPointerFinger = 0;

const Touch* pointerTouch(const Input& input) {
    // Uses the unfiltered list, so presses taken by widgets are recorded too. Real fingers have
    // other ids and are not.
    for (const Touch& t : input.allTouches())
        if (t.fingerId == kPointerFinger && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Cancelled) return &t;
    return nullptr;
}

std::string number(float v) {
    char text[32];
    const auto [end, ec] = std::to_chars(text, text + sizeof text, v); // shortest form that reads back the same
    return ec == std::errc() ? std::string(text, end) : std::string("0");
}
} // namespace

void InputRecorder::observe(const Input& input) {
    const std::uint64_t frame = frame_++;
    if (const Touch* t = pointerTouch(input)) {
        // Scripts use screenshot space: y down from the top-left corner.
        const Vec2 at(t->position.x, input.screenSize().y - t->position.y);
        if (!press_) press_ = Press{frame, at, at};
        press_->last = at;
    } else if (press_) {
        // The release frame is not counted: a press seen in frames 5, 6 and 7 and gone in 8 lasts
        // 3.
        recorded_.drag(press_->start, press_->from, press_->last, frame - press_->start);
        press_.reset();
    }
    // Starts at 1 to skip Key::Unknown.
    for (std::size_t k = 1; k < keyDownAt_.size(); ++k) {
        const bool held = input.key(static_cast<Key>(k));
        if (held && !keyDownAt_[k]) keyDownAt_[k] = frame;
        if (!held && keyDownAt_[k]) {
            recorded_.key(*keyDownAt_[k], static_cast<Key>(k), frame - *keyDownAt_[k]);
            keyDownAt_[k].reset();
        }
    }
}

InputScript InputRecorder::script() const {
    InputScript out = recorded_;
    // Input still held is closed in the copy only, so recording can go on. frame_ is already one
    // past the last observed frame, which gives the same length as a release seen next.
    if (press_) out.drag(press_->start, press_->from, press_->last, frame_ - press_->start);
    for (std::size_t k = 1; k < keyDownAt_.size(); ++k)
        if (keyDownAt_[k]) out.key(*keyDownAt_[k], static_cast<Key>(k), frame_ - *keyDownAt_[k]);
    return out;
}

std::string InputRecorder::text(const std::string& header) const {
    std::string out;
    for (std::size_t start = 0; start < header.size();) {
        // Without a further newline, find() returns npos and min() cuts it to the end of the
        // header, which also ends the loop.
        const std::size_t end = std::min(header.find('\n', start), header.size());
        out += "# " + header.substr(start, end - start) + "\n";
        start = end + 1;
    }
    const InputScript all = script();
    for (const InputScript::Step& s : all.steps()) {
        const std::string at = std::to_string(s.frame) + " ";
        if (s.kind == InputScript::Step::Kind::Key) {
            out += at + "key " + std::string(keyName(s.key)) + " " + std::to_string(s.frames) + "\n";
        } else if (s.kind == InputScript::Step::Kind::Press) {
            // Only a press of one frame that did not move is a tap; a longer still press is
            // written as a drag to keep its length.
            if (s.from == s.to && s.frames == 1)
                out += at + "tap " + number(s.from.x) + " " + number(s.from.y) + "\n";
            else
                out += at + "drag " + number(s.from.x) + " " + number(s.from.y) + " " + number(s.to.x) + " " +
                       number(s.to.y) + " " + std::to_string(s.frames) + "\n";
        }
    }
    return out;
}

} // namespace eng
