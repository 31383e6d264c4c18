/*
 * Plays the 2048 scene through its Game object inside a simulated world. Each test builds a fresh
 * Board2048, puts a position or totals straight into the game, drives it with scripted input or by
 * calling the button handlers, and then steps frames until the result can be read. Results are
 * checked in the grid, in the tile objects on screen, in the coin balance and in the stored best
 * score. A frame is a sixtieth of a second, so frame counts stand for times.
 */
#include "game/minigames/game2048/Game.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "engine/input/InputScript.hpp"
#include "game/frame/GameSaveManager.hpp"
#include "game/minigames/MiniGameFrame.hpp"
#include "game/minigames/game2048/Tile.hpp"
#include "game/scenes/GameScenes.hpp"
#include "support/FakeAdSdk.hpp"
#include "support/TestWorld.hpp"

namespace game::game2048 {
namespace {

// Rows are written as seen but stored by column: the 16 in the second row, first column of the
// merge test becomes g[0][1].
Grid fromRows(const std::array<std::array<int, 4>, 4>& rows) {
    Grid g{};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) g[x][y] = rows[y][x];
    return g;
}

// The 2048 scene as the game builds it, with the fake advert SDKs (no advert ever ready).
struct Board2048 {
    eng::test::TestWorld w;
    std::shared_ptr<eng::test::FakeAdSdk> sdk = std::make_shared<eng::test::FakeAdSdk>();

    Board2048() {
        w->clock().set({2024, 5, 10, 12, 0, 0});
        // One fake answers for both advert interfaces, and both are registered before the scene
        // loads.
        w->provide<eng::AdSdkVideo>(sdk);
        w->provide<eng::AdSdkDisplay>(sdk);
        registerGameScenes(w.world());
        w.loadNow("Game2048");
        w.step(2); // started, and the first two tiles are down
    }
    // Looked up again on each call and dereferenced unchecked, so it may only be used while the
    // 2048 scene is loaded.
    Game& game() { return *w->findObjectOfType<Game>(); }
    int balance() { return Singleton<GameSaveManager>::Instance()->getCurrentCoin(); }
    int tilesOnScreen() { return static_cast<int>(w->findAllWithTag(Game::kTileTag).size()); }
    // Puts a position on the board (the screen catches up at the next rebuild).
    void setBoard(const Grid& g) {
        // Only the grid and the state are written. Score, coins and the tile objects of the
        // opening position stay as they were.
        game().grid = g;
        game().gameState = GameStates::waitingForInput;
    }
    // The default 40 frames are about 0.67 s, enough for a move to finish and the state to return
    // to waitingForInput.
    void play(const eng::InputScript& script, int frames = 40) {
        w->setInputScript(std::make_shared<eng::InputScript>(script));
        w.step(frames);
    }
};

TEST(Game2048, StartsWithTwoTilesAndNoSolver) {
    Board2048 b;
    EXPECT_EQ(b.game().gameState, GameStates::waitingForInput);
    EXPECT_EQ(filledCells(b.game().grid), 2);
    EXPECT_EQ(b.tilesOnScreen(), 2);
    EXPECT_FALSE(b.game().solver);
    EXPECT_EQ(b.game().sliderDepth, 1);
}

TEST(Game2048, KeysMoveAndMergeThenANewTileComes) {
    Board2048 b;
    // The two 16s have a gap between them and an empty cell above, so one key press has to slide
    // and merge.
    b.setBoard(fromRows({{{0, 0, 0, 0}, {16, 0, 0, 0}, {0, 0, 0, 0}, {16, 0, 0, 0}}}));
    b.play(eng::InputScript().key(0, eng::Key::Up));
    EXPECT_EQ(b.game().grid[0][0], 32);
    EXPECT_EQ(b.game().score, 16);
    EXPECT_EQ(b.game().coin, 1);
    EXPECT_EQ(filledCells(b.game().grid), 2); // the 32 and the new tile
    // Both old tiles must have left the screen: only the merged tile and the new one may carry the
    // tag.
    EXPECT_EQ(b.tilesOnScreen(), 2);
    EXPECT_EQ(b.game().gameState, GameStates::waitingForInput);
    // The tile on screen shows the merged value at its cell.
    eng::Object* merged = b.w->find("0_0");
    ASSERT_NE(merged, nullptr);
    EXPECT_EQ(merged->getComponent<Tile>()->value, 32);
}

TEST(Game2048, AMoveThatChangesNothingAddsNoTile) {
    Board2048 b;
    // Both tiles already touch the top and differ in value, so Up can neither slide nor merge
    // them. A third filled cell would mean a new tile came anyway.
    b.setBoard(fromRows({{{2, 4, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}}));
    b.play(eng::InputScript().key(0, eng::Key::Up));
    EXPECT_EQ(filledCells(b.game().grid), 2);
    EXPECT_EQ(b.game().gameState, GameStates::waitingForInput);
}

TEST(Game2048, TapsAndDiagonalDragsDoNotMoveButSwipesDo) {
    // Swipes on the board itself, in screenshot pixels (y down).
    const eng::Vec2 centre{640, 330};
    struct Case {
        eng::Vec2 to;
        bool moves;
    };
    const Case cases[] = {
        {centre, false},                        // a tap
        {centre + eng::Vec2{150, -150}, false}, // 45 degrees
        {centre + eng::Vec2{-120, 120}, false}, // 45 degrees the other way
        {centre + eng::Vec2{0, -200}, true},    // straight up
        {centre + eng::Vec2{-200, 30}, true},   // nearly left
    };
    for (const Case& c : cases) {
        // A new world for each swipe, so no case starts from the board another one left.
        Board2048 b;
        b.setBoard(fromRows({{{0, 0, 0, 0}, {0, 2, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}}));
        b.play(eng::InputScript().drag(0, centre, c.to, 8));
        // The board holds one tile, so a second filled cell appears only when a move went through
        // and a new tile followed.
        EXPECT_EQ(filledCells(b.game().grid) == 2, c.moves) << c.to.x << "," << c.to.y;
        EXPECT_EQ(b.game().grid[1][1] == 0, c.moves);
    }
    // Here the swipe is a direction of length 1 with y pointing up, unlike the script's pixels:
    // (0.3, 0.954) is Up, while the drag above goes up with y = -200.
    EXPECT_EQ(Game::classifySwipe({0.7071f, 0.7071f}), MoveNone);
    EXPECT_EQ(Game::classifySwipe({0.3f, 0.954f}), MoveUp);
    EXPECT_EQ(Game::classifySwipe({0.954f, -0.3f}), MoveRight);
}

TEST(Game2048, RestartPaysTheCoinsOnceAndStartsOver) {
    Board2048 b;
    const int before = b.balance();
    b.game().coin = 9;
    b.game().score = 120;
    b.game().RestartGame();
    EXPECT_EQ(b.balance(), before + 9);
    EXPECT_EQ(b.game().coin, 0);
    EXPECT_EQ(b.game().score, 0);
    // The first restart set coin back to 0, so this one has nothing left to pay and the balance
    // stays at before + 9.
    b.game().RestartGame();
    EXPECT_EQ(b.balance(), before + 9);
    b.w.step(2);
    EXPECT_EQ(filledCells(b.game().grid), 2);
    EXPECT_EQ(b.tilesOnScreen(), 2);
}

TEST(Game2048, BackKeyAsksFirstAndGivingUpSavesTheBest) {
    Board2048 b;
    b.game().score = 500;
    b.game().coin = 6;
    b.play(eng::InputScript().key(0, eng::Key::Escape), 2);
    ASSERT_TRUE(b.game().Game_IsExit->activeSelf());
    b.game().ButtonNo();
    EXPECT_FALSE(b.game().Game_IsExit->activeSelf());
    EXPECT_EQ(b.game().gameState, GameStates::waitingForInput);

    // Opens the same dialog without the key, so that Yes can be tried after No has closed it once.
    b.game().ButtonIsExitGame();
    b.game().ButtonYes();
    b.w.step();
    EXPECT_TRUE(b.game().Game_Over->activeSelf());
    EXPECT_EQ(b.w->prefs().getInt("hiscore"), 500);
}

TEST(Game2048, LeavingPaysOnceAndGoesToTheHub) {
    Board2048 b;
    const int before = b.balance();
    b.game().coin = 12;
    b.game().score = 64;
    b.game().ExitGame();
    b.game().ExitGame(); // a second press while the hub loads
    // Paying on both presses would give before + 24.
    EXPECT_EQ(b.balance(), before + 12);
    // The best score is already stored here, before any frame has run and while the hub is still
    // to come.
    EXPECT_EQ(b.w->prefs().getInt("hiscore"), 64);
    b.w.step(5);
    EXPECT_EQ(b.w->activeSceneName(), "LittleGameSelector");
}

TEST(Game2048, TheSolverPlaysEveryFifthOfASecond) {
    Board2048 b;
    // Every column is full or empty, no neighbours are equal and the rows already lean left, which
    // rules out up, down and left.
    b.setBoard(fromRows({{{2, 4, 8, 0}, {4, 8, 2, 0}, {8, 2, 4, 0}, {2, 4, 8, 0}}}));
    b.game().SetSolverDepth(3);
    b.game().SetSolver(true);
    b.w.step(6); // 0.1 s: not yet
    EXPECT_EQ(b.game().grid[3][0], 0);
    // Eighteen frames in all are 0.3 s: past the first wait of 0.2 s but short of a second one, so
    // exactly one move is seen.
    b.w.step(12);
    // The only move that changes the board: everything to the right.
    EXPECT_EQ(b.game().grid[3][0], 8);
    EXPECT_EQ(b.game().grid[1][0], 2);
    // Twelve tiles slid without merging, and one was added.
    EXPECT_EQ(filledCells(b.game().grid), 13); // and one new tile
}

} // namespace
} // namespace game::game2048
