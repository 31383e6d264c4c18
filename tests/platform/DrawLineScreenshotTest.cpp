#include <gtest/gtest.h>

#include <cstdlib>

#include "game/minigames/drawlines/GameDrawLineData.hpp"
#include "game/minigames/drawlines/GameManager.hpp"
#include "game/scenes/GameScenes.hpp"
#include "platform/DesktopBackend.hpp"
#include "platform/GlRenderer.hpp"
#include "support/TestWorld.hpp"
#include "tests/platform/Offscreen.hpp"

namespace {
using game::drawlines::GameDrawLineData;
using game::drawlines::GameManager;

// The biggest board as a player sees it, with one line drawn by the hint: the dots wear their
// pair's colour on the cream cells and the tube runs through the cells of its path.
TEST(DrawLineScreenshot, TwelveByTwelveBoardShowsDotsAndATube) {
    platform::test::OffscreenWorld drawn;
    if (!drawn.drawable()) GTEST_SKIP() << "no OpenGL here";
    eng::test::TestWorld& w = drawn.w;
    platform::DesktopBackend& backend = drawn.backend;
    GameDrawLineData::ResetForNewRun();
    GameDrawLineData::Current_Big_Level = 3;
    game::registerGameScenes(w.world());
    w.loadNow("GameDrawLine");
    w.step(2);
    GameManager& board = *w->findObjectOfType<GameManager>();
    ASSERT_EQ(GameManager::gridCells.size(), 144u);
    ASSERT_TRUE(board.DrawHintLine());
    w->setAlwaysRender(true);
    w.step();
    const platform::Image image = backend.renderer()->readPixels(backend.screenSize());
    if (const char* out = std::getenv("PETGAME_SHOT_DIR"))
        platform::writePng(std::string(out) + "/drawlines-12x12.png", image);

    // Board units are the grid's UI units with y up, centred on the grid at (652, 360).
    // `down` moves the sample towards the bottom-right, off a dot's number or a tube's highlight.
    auto pixel = [&](const game::drawlines::GridCell& cell, float down = 0) {
        const int x = 652 + static_cast<int>(cell.position.x + down);
        const int y = 360 - static_cast<int>(cell.position.y - down); // rows run top to bottom
        const std::size_t i =
            (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x)) * 4;
        return eng::Color(image.pixels[i] / 255.0f, image.pixels[i + 1] / 255.0f, image.pixels[i + 2] / 255.0f);
    };
    auto near = [](eng::Color a, eng::Color b) {
        return std::abs(a.r - b.r) < 0.12f && std::abs(a.g - b.g) < 0.12f && std::abs(a.b - b.b) < 0.12f;
    };
    const auto& line = GameManager::gridLines[0];
    ASSERT_GE(line.path.size(), 3u);
    // Half way along the path, off the dots: the tube's colour.
    const auto& middle = GameManager::gridCells[static_cast<std::size_t>(line.path[line.path.size() / 2])];
    EXPECT_TRUE(near(pixel(middle, line.lineWidth * 0.3f), line.lineColor));
    // A dot of an unconnected pair is its colour; an empty cell is cream.
    const auto& otherDot =
        GameManager::gridCells[static_cast<std::size_t>(GameManager::currentLevel.dotsPairs[5].firstDot.index)];
    EXPECT_TRUE(near(pixel(otherDot, otherDot.scale.x * 0.22f), otherDot.topBackgroundColor));
    for (const auto& cell : GameManager::gridCells)
        if (cell.isEmpty && !cell.currentlyUsed) {
            const eng::Color c = pixel(cell);
            EXPECT_GT(c.r, 0.9f);
            EXPECT_GT(c.g, 0.9f);
            break;
        }
}

} // namespace
