#pragma once
#include <chrono>

namespace platform {

// Keeps a frame rate when the display's vsync does not: sleeps out the rest of each frame.
// Starts trusting vsync and switches itself on when frames come faster than the display could
// show them (xvfb and the offscreen driver accept a swap interval but never wait).
class FramePacer {
public:
    explicit FramePacer(double framesPerSecond = 60.0) : period_(1.0 / framesPerSecond) {}

    void setVsync(bool vsync) { active_ = !vsync; }
    bool active() const { return active_; }
    // Call once per presented frame, after the swap.
    void framePresented();

private:
    using Clock = std::chrono::steady_clock;
    double period_;
    bool active_ = true;
    Clock::time_point last_{};
    bool started_ = false;
    int fastFrames_ = 0;
    int measured_ = 0;
};

} // namespace platform
