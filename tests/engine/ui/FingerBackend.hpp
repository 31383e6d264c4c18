#pragma once
#include <functional>
#include <vector>

#include "engine/core/Backend.hpp"
#include "engine/input/Input.hpp"

namespace eng::test {

// A headless backend that plays real fingers (which input scripts do not): queue what each
// coming frame reports, then step the world.
class FingerBackend final : public Backend {
public:
    using Event = std::function<void(Input&)>;

    // Runs in the next frame's input step; one call per frame, in order.
    void next(Event e) { frames_.push_back(std::move(e)); }
    void pollInput(Input& input) override {
        if (frames_.empty()) return;
        Event e = std::move(frames_.front());
        frames_.erase(frames_.begin());
        if (e) e(input);
    }
    void render(World&) override {}
    Vec2 screenSize() const override { return {1280, 720}; }

private:
    std::vector<Event> frames_;
};

} // namespace eng::test
