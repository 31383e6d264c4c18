/*
 * Saves pictures on key presses, either one large picture or a repeating series. Both go through
 * capture, which sets the window size, builds a numbered file name and hands the request to the
 * screen service, or to the world when there is none.
 */
#include "game/frame/takeScreenShot.hpp"

#include <filesystem>
#include <system_error>

#include "engine/core/World.hpp"
#include "engine/services/ScreenCapture.hpp"

namespace game {

std::string takeScreenShot::screenshotFolder;

// The name must match the one given to invokeRepeating, which finds the method by it.
void takeScreenShot::onCreate() { bind("TakeOne", &takeScreenShot::TakeOne); }

void takeScreenShot::onUpdate() {
    const eng::Input& input = world().input();
    if (input.keyDown(eng::Key::G)) TakeLarge();
    // takeScreenShots is not reset in this class, so one series runs for the component's lifetime.
    if (input.keyDown(eng::Key::S) && !takeScreenShots) {
        takeScreenShots = true;
        invokeRepeating("TakeOne", 2, 1);
    }
}

void takeScreenShot::TakeOne() { capture(1); }

void takeScreenShot::TakeLarge() { capture(kLargeScale); }

void takeScreenShot::capture(int scale) {
    eng::ScreenCapture* screen = world().service<eng::ScreenCapture>();
    // Pictures of the series pass here too, so S also brings the window to the phone size.
    if (screen) screen->setWindowed(kPhoneWidth, kPhoneHeight);
    // The size this frame was laid out for: a new window size arrives with the next frame.
    const eng::Vec2 size = world().input().screenSize();
    // In an 800x600 window the first press names its file "ScreenShot-800X600-0.png" if the
    // counter is unset.
    resolution = std::to_string(static_cast<int>(size.x)) + "X" + std::to_string(static_cast<int>(size.y));
    const int number = world().prefs().getInt("number", 0);
    std::filesystem::path file = "ScreenShot-" + resolution + "-" + std::to_string(number) + ".png";
    if (!screenshotFolder.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(screenshotFolder, ec);
        file = std::filesystem::path(screenshotFolder) / file;
    }
    if (screen)
        screen->capture(file.string(), scale);
    else
        world().requestScreenshot(file.string());
    // The counter moves on with each request, so the next picture gets a new name even at the same
    // size.
    world().prefs().setInt("number", number + 1);
}

} // namespace game
