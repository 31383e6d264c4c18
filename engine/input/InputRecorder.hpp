#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/input/Input.hpp"
#include "engine/input/InputScript.hpp"

namespace eng {

// Writes down what the player did, frame by frame, as an input script that replays the same
// run: the pointer (or first finger) as taps, holds and drags, and every key with how long it
// was held. Frames count from the first one observed, as a script's do.
//
// A press becomes one straight drag from where it began to where it ended: a scripted press
// replays exactly, a hand-drawn curve replays as its chord. Further fingers are not recorded.
class InputRecorder {
public:
    // Call once per frame, after the frame has run, with the input it read.
    void observe(const Input& input);
    // Everything so far; presses and keys still held end at the last observed frame.
    InputScript script() const;
    // The text form, with a header naming how to replay it.
    std::string text(const std::string& header) const;
    std::uint64_t frames() const { return frame_; }

private:
    struct Press {
        std::uint64_t start = 0;
        Vec2 from{0}, last{0};
    };
    InputScript recorded_;
    std::optional<Press> press_;
    std::array<std::optional<std::uint64_t>, static_cast<std::size_t>(Key::Count)> keyDownAt_{};
    std::uint64_t frame_ = 0;
};

} // namespace eng
