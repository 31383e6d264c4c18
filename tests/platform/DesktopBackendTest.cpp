/*
 * Checks where the desktop backend draws and when its pictures reach the disk. An unusable video
 * driver must lead to offscreen drawing, F12 must save one picture, and an on-demand backend must
 * draw a frame only when a screenshot asks for it. Tests that step a world first hand it the
 * backend with setBackend and then attach the backend to it. Where OpenGL cannot be had, each test
 * skips instead of failing.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/DesktopBackend.hpp"
#include "platform/GlRenderer.hpp"
#include "support/TestWorld.hpp"
#include "tests/platform/Offscreen.hpp"

namespace {

namespace fs = std::filesystem;

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    // Keeps the name pointer without copying its text, so pass a literal or something else that
    // outlives this object.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (old_.empty())
            unsetenv(name_);
        else
            setenv(name_, old_.c_str(), 1);
    }

private:
    const char* name_;
    std::string old_;
};

TEST(DesktopBackend, WithoutAUsableDisplayItRendersOffscreenAfterOneWarning) {
    eng::test::TestWorld w;
    // The driver name has to be in place before the backend is built, and the world comes earlier
    // still so that its log catches the warning.
    ScopedEnv driver("SDL_VIDEODRIVER", "no-such-display");
    platform::DesktopConfig config;
    config.paceFrames = false;
    platform::DesktopBackend backend(config);
    if (backend.mode() == platform::DesktopBackend::Mode::Headless) GTEST_SKIP() << "no OpenGL here at all";
    EXPECT_EQ(backend.mode(), platform::DesktopBackend::Mode::Offscreen);
    EXPECT_EQ(w.log().count(eng::LogLevel::Warning), 1);
    EXPECT_EQ(backend.screenSize(), eng::Vec2(1280, 720));
}

TEST(DesktopBackend, F12SavesAScreenshotIntoTheDataFolder) {
    const fs::path folder = fs::temp_directory_path() / "petgame-f12-test";
    fs::remove_all(folder);
    {
        eng::test::TestWorld w;
        platform::DesktopConfig config;
        config.offscreen = true;
        config.paceFrames = false;
        config.width = 320;
        config.height = 240;
        config.screenshotFolder = folder;
        platform::DesktopBackend backend(config);
        if (!backend.renderer()) GTEST_SKIP() << "no OpenGL here";
        w->setBackend(&backend);
        backend.attach(w.world());
        // SDL_PushEvent copies the event into SDL's queue, so a local is enough; the key counts as
        // down once the step has read the queue.
        SDL_Event press{};
        press.type = SDL_KEYDOWN;
        press.key.keysym.sym = SDLK_F12;
        SDL_PushEvent(&press);
        w.step();
        EXPECT_TRUE(w->input().keyDown(eng::Key::F12));
    } // the backend waits for the file to be written
    int pictures = 0;
    // Throws if the folder was never created, which fails the test as well.
    for (const auto& entry : fs::directory_iterator(folder))
        pictures += entry.path().extension() == ".png" && fs::file_size(entry.path()) > 0;
    EXPECT_EQ(pictures, 1);
    fs::remove_all(folder);
}

TEST(DesktopBackend, HeadlessScreenshotsRenderOnlyWhenAsked) {
    eng::test::TestWorld w;
    platform::DesktopBackend backend(platform::test::offscreenConfig(true));
    if (!backend.renderer()) GTEST_SKIP() << "no OpenGL here";
    w->setBackend(&backend);
    backend.attach(w.world());
    w.step(3);
    // Three steps of logic have passed without one drawn frame.
    EXPECT_EQ(backend.renderer()->frame(), 0u);
    const fs::path file = fs::temp_directory_path() / "petgame-on-demand.png";
    w->requestScreenshot(file.string());
    w.step();
    EXPECT_EQ(backend.renderer()->frame(), 1u);
    EXPECT_TRUE(fs::exists(file));
    fs::remove(file);
}

} // namespace
