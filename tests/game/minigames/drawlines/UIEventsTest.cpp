/*
 * Checks the ways out of the draw-lines game: the run's coins must reach the saved total exactly
 * once, whichever buttons are pressed and however often. Each case loads a Board, with or without
 * the ad service, and calls the UIEvents handlers as a player's presses would. The last tests
 * check where leaving leads and what the Yes button does to the board.
 */
#include "game/minigames/drawlines/UIEvents.hpp"

#include <gtest/gtest.h>

#include <functional>

#include "game/frame/GameSaveManager.hpp"
#include "game/minigames/drawlines/DrawLinesBoard.hpp"

namespace game::drawlines {
namespace {
using test::Board;

// No line is drawn in these tests; the mission only has to give a board that loads and runs.
const test::MissionSpec kMission{3, 3, {{{0, 2}, {6, 8}}}};

struct ExitCase {
    const char* name;
    bool withAds;
    std::function<void(UIEvents&)> leave; // presses every way out it can, some twice
};

class DrawLinesExit : public ::testing::TestWithParam<ExitCase> {};

TEST_P(DrawLinesExit, PaysTheRunsCoinsExactlyOnce) {
    const ExitCase& c = GetParam();
    Board b({kMission}, c.withAds);
    // The save manager is a singleton, so its total may already hold coins; the test therefore
    // compares with the amount before leaving.
    GameSaveManager& save = *Singleton<GameSaveManager>::Instance();
    const int before = save.getCurrentCoin();
    // Must come after the Board is built, because its constructor resets the run and would clear
    // the coins.
    GameDrawLineData::Current_Coin = 9;
    c.leave(b.events());
    b.w.step(5);
    // A second payment would show as before + 18, and a lost one as before.
    EXPECT_EQ(save.getCurrentCoin(), before + 9);
    EXPECT_EQ(GameDrawLineData::Current_Coin, 0) << "a later run starts from nothing";
}

// ButtonIsExitGame acts by the state of the board: during play it opens the question, and once the
// result panel is up it leaves. The repeated calls at the end of the cases stand for impatient
// presses and must pay nothing more.
INSTANTIATE_TEST_SUITE_P(Paths, DrawLinesExit,
                         ::testing::Values(ExitCase{"BackWithAdService", true,
                                                    [](UIEvents& e) {
                                                        e.BackTOSelectGameScene();
                                                        e.BackTOSelectGameScene();
                                                        e.ExitLittleGame();
                                                    }},
                                           ExitCase{"BackWithoutAdService", false,
                                                    [](UIEvents& e) {
                                                        e.BackTOSelectGameScene();
                                                        e.BackTOSelectGameScene();
                                                    }},
                                           ExitCase{"ExitDirectly", false,
                                                    [](UIEvents& e) {
                                                        e.ExitLittleGame();
                                                        e.ExitLittleGame();
                                                    }},
                                           ExitCase{"ConfirmThenBackKeyTwice", true,
                                                    [](UIEvents& e) {
                                                        e.ButtonIsExitGame(); // asks
                                                        e.ButtonYes();        // result panel
                                                        e.ButtonIsExitGame(); // leaves
                                                        e.ButtonIsExitGame();
                                                    }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DrawLinesExit, WithoutAdServiceTheHubLoadsAtOnce) {
    Board b({kMission});
    b.events().BackTOSelectGameScene();
    // One step is enough here, as there is no advert to wait for.
    b.w.step();
    EXPECT_EQ(b.w->activeSceneName(), "LittleGameSelector");
}

TEST(DrawLinesExit, YesEndsTheLevelOnTheResultPanel) {
    Board b({kMission});
    b.events().ButtonIsExitGame();
    b.events().ButtonYes();
    // Yes closes the question, shows the result panel and stops play, but does not leave the scene
    // by itself; a further press does that.
    EXPECT_FALSE(b.events()._obj_isexit->activeSelf());
    EXPECT_TRUE(b.events()._obj_result->activeSelf());
    EXPECT_FALSE(b.gm().isRunning);
}

} // namespace
} // namespace game::drawlines
