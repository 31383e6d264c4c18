/*
 * Builds a list of timed input steps, from chained calls or from text, and plays them into an
 * Input by frame number. The parser adds its steps through the same builder methods as code does,
 * so both get the same clamping. Steps stay in the order added, unsorted, and the per-frame
 * queries scan the whole list; the script does not remember how far a run has come. Key changes
 * are sent on exact frames, so apply has to be called for every frame of the run.
 */
#include "engine/input/InputScript.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>

namespace eng {

InputScript& InputScript::press(std::uint64_t frame, Vec2 from, Vec2 to, std::uint64_t frames) {
    Step s;
    s.kind = Step::Kind::Press;
    s.frame = frame;
    s.from = from;
    s.to = to;
    // At least one frame, so that press and release fall on different frames: a tap at frame 10 is
    // down on 10 and up on 11.
    s.frames = std::max<std::uint64_t>(1, frames);
    steps_.push_back(s);
    return *this;
}

InputScript& InputScript::key(std::uint64_t frame, Key k, std::uint64_t frames) {
    Step s;
    s.kind = Step::Kind::Key;
    s.frame = frame;
    s.key = k;
    // With a length of 0, apply would send key down and key up in the same frame.
    s.frames = std::max<std::uint64_t>(1, frames);
    steps_.push_back(s);
    return *this;
}

InputScript& InputScript::screenshot(std::uint64_t frame, std::string file) {
    Step s;
    s.kind = Step::Kind::Screenshot;
    s.frame = frame;
    s.file = std::move(file);
    steps_.push_back(s);
    return *this;
}

InputScript& InputScript::quit(std::uint64_t frame) {
    Step s;
    s.kind = Step::Kind::Quit;
    s.frame = frame;
    steps_.push_back(s);
    return *this;
}

namespace {
// The whole word has to be a number: "12px" is refused, and so is "-1" when T is unsigned.
template <class T>
bool parseNumber(const std::string& word, T& out) {
    const auto* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// A press length in frames: fractions round down, anything under one frame is one frame. NaN,
// infinities and lengths past the last frame a run can have are refused, since converting them
// to an integer is undefined.
bool toFrameCount(float v, std::uint64_t& out) {
    // Written as a negated <= because a comparison with NaN is false, so NaN is refused here too.
    if (!(v <= static_cast<float>(InputScript::kMaxFrame))) return false;
    // 2.9 becomes 2, and 0.5 or -3 becomes 1.
    out = static_cast<std::uint64_t>(std::max(1.0f, v));
    return true;
}
} // namespace

// The first bad line ends the parse and drops the steps already read. On success error is left
// untouched.
std::optional<InputScript> InputScript::parse(std::string_view text, std::string& error) {
    InputScript script;
    std::istringstream in{std::string(text)};
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        // The cut is made at the first '#' anywhere in the line, so a screenshot's file name
        // cannot contain one.
        if (auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;) w.push_back(word);
        if (w.empty()) continue;
        auto fail = [&](const char* why) {
            error = "line " + std::to_string(lineNo) + ": " + why;
            return std::nullopt;
        };
        std::uint64_t frame = 0;
        if (w.size() < 2 || !parseNumber(w[0], frame)) return fail("expected '<frame> <action> ...'");
        if (frame > kMaxFrame) return fail("frame number past the last frame a run can have");
        const std::string& action = w[1];
        // Holds just the arguments that are finite numbers. The branches below compare both
        // n.size() and w.size(), so a word that is no number fails the match: "5 tap 10 abc" has
        // four words but one number and ends in the last else.
        std::vector<float> n;
        for (std::size_t i = 2; i < w.size(); ++i) {
            float v = 0;
            if (parseNumber(w[i], v) && std::isfinite(v)) n.push_back(v);
        }
        std::uint64_t frames = 1;
        if (action == "tap" && n.size() == 2 && w.size() == 4) {
            script.tap(frame, {n[0], n[1]});
        } else if (action == "hold" && n.size() == 3 && w.size() == 5) {
            if (!toFrameCount(n[2], frames)) return fail("bad frame count");
            script.hold(frame, {n[0], n[1]}, frames);
        } else if ((action == "drag" || action == "swipe") && n.size() == 5 && w.size() == 7) {
            if (!toFrameCount(n[4], frames)) return fail("bad frame count");
            script.drag(frame, {n[0], n[1]}, {n[2], n[3]}, frames);
        } else if (action == "key" && (w.size() == 3 || w.size() == 4)) {
            const Key k = keyFromName(w[2]);
            if (k == Key::Unknown) return fail("unknown key name");
            // Read as an integer, so unlike hold and drag a fraction is refused here. A count of 0
            // passes and key() raises it to 1.
            if (w.size() == 4 && (!parseNumber(w[3], frames) || frames > kMaxFrame)) return fail("bad key frame count");
            script.key(frame, k, frames);
        } else if (action == "screenshot" && w.size() == 3) {
            script.screenshot(frame, w[2]);
        } else if (action == "quit" && w.size() == 2) {
            script.quit(frame);
        } else {
            return fail("unknown action or wrong number of arguments");
        }
    }
    return script;
}

void InputScript::apply(std::uint64_t frame, Input& input) const {
    const float height = input.screenSize().y;
    // Flips y: on a screen 720 high, a script y of 100 becomes 620.
    auto toInput = [height](Vec2 p) { return Vec2(p.x, height - p.y); };
    for (const Step& s : steps_) {
        if (s.kind == Step::Kind::Press) {
            // Press on frame s.frame, hold for s.frames, release on the frame after.
            if (frame < s.frame || frame > s.frame + s.frames) continue;
            // Divided by frames - 1 so that the end point is reached on the last held frame. A
            // drag of 5 frames from frame 10 has t = 0 on 10, 0.5 on 12 and 1 on 14; on the
            // release frame 15 the ratio is 5/4 and is cut to 1.
            const float t = s.frames > 1
                                ? std::min(1.0f, static_cast<float>(frame - s.frame) / static_cast<float>(s.frames - 1))
                                : 1.0f;
            // A one-frame drag has t = 1 from the start, so the first frame takes s.from
            // explicitly; the release then lands on s.to.
            const Vec2 at = s.frame == frame ? s.from : s.from + (s.to - s.from) * t;
            input.setPointer(toInput(at), frame < s.frame + s.frames);
        } else if (s.kind == Step::Kind::Key) {
            if (frame == s.frame) input.setKey(s.key, true);
            if (frame == s.frame + s.frames) input.setKey(s.key, false);
        }
    }
}

std::vector<std::string> InputScript::screenshotsAt(std::uint64_t frame) const {
    std::vector<std::string> files;
    for (const Step& s : steps_)
        if (s.kind == Step::Kind::Screenshot && s.frame == frame) files.push_back(s.file);
    return files;
}

bool InputScript::quitAt(std::uint64_t frame) const {
    return std::any_of(steps_.begin(), steps_.end(),
                       [&](const Step& s) { return s.kind == Step::Kind::Quit && s.frame == frame; });
}

// Counts the frame on which a press or key is released: a hold at 10 for 5 frames gives 15.
// Screenshot and quit steps keep the default length of 1, so they count as one frame past their
// own. An empty script gives 0.
std::uint64_t InputScript::lastFrame() const {
    std::uint64_t last = 0;
    for (const Step& s : steps_) last = std::max(last, s.frame + s.frames);
    return last;
}

} // namespace eng
