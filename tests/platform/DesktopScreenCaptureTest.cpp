/*
 * Checks that a capture at twice the screen size shows the same frame as the screen. The menu is
 * drawn offscreen and its pixels are read back, then the capture writes a PNG that is decoded
 * again and compared at three chosen points. The capture object must be gone before the file is
 * opened, because its destructor waits for the writing to end.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

#include "game/scenes/GameScenes.hpp"
#include "platform/DesktopBackend.hpp"
#include "platform/DesktopScreenCapture.hpp"
#include "platform/GlRenderer.hpp"
#include "support/TestWorld.hpp"
#include "tests/platform/Offscreen.hpp"

namespace {

// A picture at twice the screen's size is the same frame, drawn larger: the menu's card and its
// corner button stand where they stand on screen, twice as far from the corner.
TEST(DesktopScreenCapture, DrawsTheFrameAtAMultipleOfTheScreen) {
    platform::test::OffscreenWorld drawn;
    if (!drawn.drawable()) GTEST_SKIP() << "no OpenGL here";
    eng::test::TestWorld& w = drawn.w;
    platform::DesktopBackend& backend = drawn.backend;
    game::registerGameScenes(w.world());
    w.loadNow("Scene_Loading");
    w.step(30);
    const platform::Image screen = backend.renderer()->readPixels(backend.screenSize());

    const std::filesystem::path file = std::filesystem::temp_directory_path() / "petgame-capture-test.png";
    // A file left by an earlier run could otherwise pass for this one.
    std::filesystem::remove(file);
    {
        platform::DesktopScreenCapture capture(backend);
        capture.capture(file.string(), 2);
        capture.saveWaiting(w.world());
    } // waits for the file
    int width = 0, height = 0, channels = 0;
    unsigned char* png = stbi_load(file.string().c_str(), &width, &height, &channels, 4);
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(width, 2560);
    EXPECT_EQ(height, 1440);
    // Compares screen pixel (x, y) with picture pixel (2x, 2y), red, green and blue only, each
    // within 24 of 255. For (80, 400) that is byte (400 * 1280 + 80) * 4 = 2048320 on screen and
    // (800 * 2560 + 160) * 4 = 8192640 in the picture. The widths are fixed, so the screen must be
    // 1280 wide.
    auto near = [&](int x, int y) {
        const std::size_t a = (static_cast<std::size_t>(y) * 1280 + static_cast<std::size_t>(x)) * 4;
        const std::size_t b = (static_cast<std::size_t>(2 * y) * 2560 + static_cast<std::size_t>(2 * x)) * 4;
        for (int c = 0; c < 3; ++c)
            if (std::abs(static_cast<int>(screen.pixels[a + c]) - static_cast<int>(png[b + c])) > 24) return false;
        return true;
    };
    EXPECT_TRUE(near(80, 400)) << "the menu card, by its left edge";
    EXPECT_TRUE(near(1160, 40)) << "the corner button";
    EXPECT_TRUE(near(600, 690)) << "the floor";
    stbi_image_free(png);
    std::filesystem::remove(file);
}

} // namespace
