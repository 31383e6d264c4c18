#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/input/Input.hpp"

namespace eng {

// Scripted input for tests and recorded play-throughs. Positions are screen pixels from the
// top-left corner, as in a screenshot; the script converts them to the input's y-up space.
//
// Text form, one step per line ('#' starts a comment):
//   <frame> tap <x> <y>
//   <frame> hold <x> <y> <frames>
//   <frame> drag <x0> <y0> <x1> <y1> <frames>
//   <frame> swipe <x0> <y0> <x1> <y1> <frames>      (a quick drag)
//   <frame> key <Name> [frames]
//   <frame> screenshot <file.png>
//   <frame> quit
class InputScript {
public:
    struct Step {
        enum class Kind { Press, Key, Screenshot, Quit };
        Kind kind = Kind::Press;
        std::uint64_t frame = 0;
        Vec2 from{0}, to{0};
        std::uint64_t frames = 1; // how long the press or key is held
        Key key = Key::Unknown;
        std::string file;
    };

    InputScript& tap(std::uint64_t frame, Vec2 at) { return press(frame, at, at, 1); }
    InputScript& hold(std::uint64_t frame, Vec2 at, std::uint64_t frames) { return press(frame, at, at, frames); }
    InputScript& drag(std::uint64_t frame, Vec2 from, Vec2 to, std::uint64_t frames) {
        return press(frame, from, to, frames);
    }
    InputScript& swipe(std::uint64_t frame, Vec2 from, Vec2 to, std::uint64_t frames = 6) {
        return press(frame, from, to, frames);
    }
    InputScript& key(std::uint64_t frame, Key k, std::uint64_t frames = 1);
    InputScript& screenshot(std::uint64_t frame, std::string file);
    InputScript& quit(std::uint64_t frame);

    // The furthest frame a step may start at or last for, as many as the longest run
    // (`--frames`) has; keeps every frame sum far from overflowing.
    static constexpr std::uint64_t kMaxFrame = 1'000'000'000;

    // Parses the text form; on a bad line returns nothing and sets error to "line N: why".
    static std::optional<InputScript> parse(std::string_view text, std::string& error);

    // Feeds the input of the given frame (counted from the script's start).
    void apply(std::uint64_t frame, Input& input) const;
    std::vector<std::string> screenshotsAt(std::uint64_t frame) const;
    bool quitAt(std::uint64_t frame) const;
    std::uint64_t lastFrame() const;
    const std::vector<Step>& steps() const { return steps_; }

private:
    InputScript& press(std::uint64_t frame, Vec2 from, Vec2 to, std::uint64_t frames);
    std::vector<Step> steps_;
};

} // namespace eng
