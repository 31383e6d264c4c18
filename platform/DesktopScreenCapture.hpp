#pragma once
#include <future>
#include <string>
#include <vector>

#include "engine/services/ScreenCapture.hpp"

namespace eng {
class World;
}

namespace platform {

class DesktopBackend;

// The desktop's screenshot tool service: resizes the real window, and draws a picture of the
// frame at a multiple of the screen's size into a framebuffer of its own, off the window. The
// program calls saveWaiting after each frame, before it is shown.
class DesktopScreenCapture final : public eng::ScreenCapture {
public:
    static constexpr int kMaxScale = 4;

    explicit DesktopScreenCapture(DesktopBackend& backend) : backend_(backend) {}
    ~DesktopScreenCapture() override;
    DesktopScreenCapture(const DesktopScreenCapture&) = delete;
    DesktopScreenCapture& operator=(const DesktopScreenCapture&) = delete;

    void setWindowed(int width, int height) override;
    void capture(const std::string& path, int scale) override;

    // Draws and saves the pictures asked for this frame (the files are written on a worker).
    void saveWaiting(eng::World& world);

private:
    struct Request {
        std::string path;
        int scale;
    };
    DesktopBackend& backend_;
    std::vector<Request> waiting_;
    std::vector<std::future<void>> writes_;
};

} // namespace platform
