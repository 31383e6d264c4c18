#pragma once
#include <string>

namespace eng {

// What a screenshot tool asks of the window: a window of a given size, and pictures drawn larger
// than the screen. Only a real window installs one; without it a screenshot is the frame as
// drawn (World::requestScreenshot).
class ScreenCapture {
public:
    virtual ~ScreenCapture() = default;
    // Leaves fullscreen and sets the window to this size in pixels.
    virtual void setWindowed(int width, int height) = 0;
    // Saves this frame as a PNG, drawn at `scale` times the screen's size (1 to 4) once the frame is over.
    virtual void capture(const std::string& path, int scale) = 0;
};

} // namespace eng
