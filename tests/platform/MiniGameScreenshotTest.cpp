#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/render/Camera.hpp"
#include "game/minigames/game2048/Game.hpp"
#include "game/minigames/game2048/Tile.hpp"
#include "game/scenes/GameScenes.hpp"
#include "platform/DesktopBackend.hpp"
#include "platform/GlRenderer.hpp"
#include "support/TestWorld.hpp"
#include "tests/platform/Offscreen.hpp"

namespace {

using game::game2048::Game;
using game::game2048::Tile;

struct Shot {
    platform::Image image;
    // The colour at a window pixel, y down from the top-left.
    eng::Color at(int x, int y) const {
        const std::size_t i =
            (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x)) * 4;
        return eng::Color(image.pixels[i] / 255.0f, image.pixels[i + 1] / 255.0f, image.pixels[i + 2] / 255.0f);
    }
};

bool near(eng::Color a, eng::Color b, float tolerance = 0.08f) {
    return std::abs(a.r - b.r) < tolerance && std::abs(a.g - b.g) < tolerance && std::abs(a.b - b.b) < tolerance;
}

// The 2048 screen as a player sees it: every cell of the grid shows on the board, a tile in its
// value's colour where the grid holds one, an empty cell elsewhere.
TEST(MiniGameScreenshot, The2048BoardShowsTheGrid) {
    platform::test::OffscreenWorld drawn;
    if (!drawn.drawable()) GTEST_SKIP() << "no OpenGL here";
    eng::test::TestWorld& w = drawn.w;
    platform::DesktopBackend& backend = drawn.backend;
    game::registerGameScenes(w.world());
    w.loadNow("Game2048");
    w.step(40); // the first tiles have grown in

    Game& g = *w->findObjectOfType<Game>();
    eng::Camera* camera = eng::Camera::main(w.world());
    ASSERT_NE(camera, nullptr);
    const Shot shot{backend.renderer()->readPixels(backend.screenSize())};
    ASSERT_EQ(shot.image.width, 1280);
    if (const char* out = std::getenv("PETGAME_SHOT_DIR"))
        platform::writePng(std::string(out) + "/game-2048-test.png", shot.image);

    int tiles = 0;
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 4; ++y) {
            // A point on the face away from the number.
            const eng::Vec3 p = camera->worldToScreenPoint(g.cellPosition(x, y) + eng::Vec3(-0.35f, 0.35f, 0));
            const eng::Color seen = shot.at(static_cast<int>(p.x), shot.image.height - 1 - static_cast<int>(p.y));
            const int value = g.grid[x][y];
            if (value) ++tiles;
            EXPECT_TRUE(near(seen, value ? Tile::faceColour(value) : eng::Color::rgb(0xE9D3B4)))
                << "cell " << x << "," << y << " value " << value << " seen " << seen.r << " " << seen.g << " "
                << seen.b;
        }
    EXPECT_EQ(tiles, 2);
}

} // namespace
