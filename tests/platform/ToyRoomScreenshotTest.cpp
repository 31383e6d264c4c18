#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/DesktopBackend.hpp"
#include "platform/GlRenderer.hpp"
#include "platform/RenderFixtures.hpp"
#include "support/TestWorld.hpp"
#include "tests/platform/Offscreen.hpp"

namespace {

// The toy room as a player sees it: not blank, the warm floor under the dog, the UI on top.
TEST(ToyRoomScreenshot, RoomDogAndTopBarShow) {
    platform::test::OffscreenWorld drawn;
    if (!drawn.drawable()) GTEST_SKIP() << "no OpenGL here";
    eng::test::TestWorld& w = drawn.w;
    platform::DesktopBackend& backend = drawn.backend;
    eng::Camera& camera = eng::test::buildToyRoom(w.world());
    const eng::UiDrawList ui = eng::test::buildToyUi();
    backend.extraUi = {&ui};
    w.step();
    const platform::Image image = backend.renderer()->readPixels(backend.screenSize());
    if (const char* out = std::getenv("PETGAME_SHOT_DIR")) platform::writePng(std::string(out) + "/toyroom.png", image);

    auto pixel = [&](eng::Vec3 screen) {
        const int x = static_cast<int>(screen.x), y = image.height - 1 - static_cast<int>(screen.y);
        const std::size_t i =
            (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x)) * 4;
        return eng::Color(image.pixels[i] / 255.0f, image.pixels[i + 1] / 255.0f, image.pixels[i + 2] / 255.0f);
    };
    // The dog's body is fur-coloured (warm: red over blue), the ball pink-red.
    const eng::Color body = pixel(camera.worldToScreenPoint({0.2f, 0.6f, 0.2f}));
    EXPECT_GT(body.r, body.b + 0.2f);
    const eng::Color ball = pixel(camera.worldToScreenPoint({1.4f, 0.18f, -0.6f}));
    EXPECT_GT(ball.r, ball.g + 0.3f);
    // The play button's white label sits on green.
    int white = 0;
    for (int y = 620; y < 670; ++y)
        for (int x = 480; x < 800; ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * 1280 + static_cast<std::size_t>(x)) * 4;
            white += image.pixels[i] > 230 && image.pixels[i + 1] > 230 && image.pixels[i + 2] > 230;
        }
    EXPECT_GT(white, 400);
    backend.extraUi.clear();
}

} // namespace
