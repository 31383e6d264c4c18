#pragma once
#include <string>

#include "engine/core/Component.hpp"

namespace game {

// Store pictures on a key. G switches the window to a 640x1136 phone screen and saves a picture
// at three times the screen's size; S starts a series at the screen's own size, one a second from
// 2 seconds after the press (later presses start no second series). Files are named
// "ScreenShot-<width>X<height>-<N>.png" by the screen's size as the press finds it, with N counted
// in the save under "number". Without a window (headless) the frame is saved as drawn.
class takeScreenShot : public eng::Clonable<takeScreenShot> {
public:
    static std::string screenshotFolder; // set by the program; empty: the working folder

    bool takeScreenShots = false; // a series is running
    std::string resolution;

    static constexpr int kPhoneWidth = 640, kPhoneHeight = 1136;
    static constexpr int kLargeScale = 3;

    void onCreate() override;
    void onUpdate() override;
    void TakeOne();   // at the screen's size
    void TakeLarge(); // at three times the screen's size

private:
    void capture(int scale);
};

} // namespace game
