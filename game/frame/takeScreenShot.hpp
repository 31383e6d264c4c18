#pragma once
#include <string>

#include "engine/core/Component.hpp"

namespace game {

// Store screenshots on a key: G takes one now; S starts a series, one a second from 2 seconds
// after the press, and later presses start no second series. Files are named
// "ScreenShot-<width>X<height>-<N>.png" with N counted in the save under "number".
//
// A phone build would switch to a 640x1136 portrait screen and capture at three times its size;
// the desktop captures the window as it is, and names the file by that size.
class takeScreenShot : public eng::Clonable<takeScreenShot> {
public:
    static std::string screenshotFolder; // set by the program; empty: the working folder

    bool takeScreenShots = false; // a series is running
    std::string resolution;

    void onCreate() override;
    void onUpdate() override;
    void TakeOne();
};

} // namespace game
