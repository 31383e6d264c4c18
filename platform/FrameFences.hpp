#pragma once
#include <epoxy/gl.h>

#include <cstddef>
#include <deque>

namespace platform {

// Bounds how far the CPU runs ahead of the GPU. The software rasteriser queues whatever it is
// given, so without a limit a few quick frames pile up behind a slow one and then all stall at
// once (and hold their buffers meanwhile). One fence goes in after each swap; before the next
// frame starts, the oldest fences are waited on until at most `maxInFlight - 1` submitted
// frames are unfinished, so the frame being built is the last of `maxInFlight`.
class FrameFences {
public:
    explicit FrameFences(std::size_t maxInFlight = 2) : maxInFlight_(maxInFlight < 1 ? 1 : maxInFlight) {}
    ~FrameFences();
    FrameFences(const FrameFences&) = delete;
    FrameFences& operator=(const FrameFences&) = delete;

    // Call right after a frame's swap. Needs the frame's GL context current.
    void frameSubmitted();
    // Frames submitted and not known to be finished (at most maxInFlight - 1 between frames).
    std::size_t pending() const { return fences_.size(); }
    // How many times a frame had to wait for an older one to finish.
    std::size_t waits() const { return waits_; }

private:
    std::size_t maxInFlight_;
    std::deque<GLsync> fences_;
    std::size_t waits_ = 0;
};

} // namespace platform
