/*
 * Sleeps out the rest of each period once pacing is active, which the first 120 measured intervals
 * can switch on.
 */
#include "platform/FramePacer.hpp"

#include <thread>

namespace platform {

void FramePacer::framePresented() {
    const auto now = Clock::now();
    if (!started_) {
        started_ = true;
        last_ = now;
        return;
    }
    const double elapsed = std::chrono::duration<double>(now - last_).count();
    if (!active_ && measured_ < 120) {
        ++measured_;
        // At 60 frames a second this counts intervals under 10 ms; 91 such switch pacing on.
        if (elapsed < period_ * 0.6) ++fastFrames_;
        if (measured_ == 120 && fastFrames_ > 90) active_ = true;
    }
    if (active_ && elapsed < period_) {
        std::this_thread::sleep_for(std::chrono::duration<double>(period_ - elapsed));
        last_ = Clock::now();
        return;
    }
    last_ = now;
}

} // namespace platform
