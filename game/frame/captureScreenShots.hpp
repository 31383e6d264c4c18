#pragma once
#include <string>

#include "engine/core/Component.hpp"

namespace game {

// Films a scene for a trailer: every frame is saved as "<folder>/<frame, 4 digits> shot.png".
// Meant for headless runs, whose frames are already a fixed step; frameRate is the rate the
// pictures are meant to be played back at (a window's frames are as long as they take).
class captureScreenShots : public eng::Clonable<captureScreenShots> {
public:
    std::string folder = "ScreenshotFolder";
    int frameRate = 25;

    void onStart() override;
    void onUpdate() override;

    static std::string FileName(const std::string& folder, std::uint64_t frame);
};

} // namespace game
