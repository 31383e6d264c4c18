/*
 * Plays the board through GameManager and UIEvents: grid layout, the rules for each step of a
 * drag, erasing and completing lines, the countdown, and the hint given for a rewarded video. Each
 * test builds a Board, sends strokes or button calls, then reads the static cells and lines, the
 * run data and the log. Time moves only when a test advances the world, so countdown and fade are
 * checked without waiting. Tests that need a special run index set it between constructing the
 * Board and loading it.
 */
#include "game/minigames/drawlines/GameManager.hpp"

#include <gtest/gtest.h>

#include "game/minigames/drawlines/DrawLinesBoard.hpp"

namespace game::drawlines {
namespace {
using test::Board;

// 3 x 3, pair 1 from cell 0 to 2 (top row), pair 2 from 6 to 8 (bottom row):
//   0 1 2
//   3 4 5
//   6 7 8
const test::MissionSpec kRows{3, 3, {{{0, 2}, {6, 8}}}};

TEST(DrawLinesBoard, BuildsTheGridRowMajorWithNeighboursRightLeftUpDown) {
    Board b({kRows});
    ASSERT_EQ(GameManager::gridCells.size(), 9u);
    // The order is right, left, up, down, and sides off the grid are left out: corner 0 has only 1
    // to its right and 3 below.
    EXPECT_EQ(b.cell(4).adjacents, (std::vector<int>{5, 3, 1, 7}));
    EXPECT_EQ(b.cell(0).adjacents, (std::vector<int>{1, 3}));
    // Cells of a 100 x 100 area, centred in their thirds; row 0 on top.
    EXPECT_NEAR(b.cell(0).position.x, -50 + 100.0f / 6, 1e-4);
    EXPECT_NEAR(b.cell(0).position.y, 50 - 100.0f / 6, 1e-4);
    // A dot's cell names the cell of its partner, here 2 points back to 0. Pair indices count from
    // 0, so cell 6 belongs to pair 1.
    EXPECT_EQ(b.cell(2).tragetIndex, 0);
    EXPECT_EQ(b.cell(6).elementPairIndex, 1);
    EXPECT_TRUE(b.cell(4).isEmpty);
    EXPECT_TRUE(b.gm().isRunning);
}

struct DragCase {
    const char* name;
    std::vector<int> firstDrawn; // a complete line of pair 2 drawn first (empty: none)
    std::vector<int> drag;       // from a dot of pair 1
    std::vector<int> path;       // pair 1's path while the finger is still down
    // Read only when firstDrawn is not empty; the other cases just carry true.
    bool otherLineStays;
    const char* logged;
};

class DrawLinesDrag : public ::testing::TestWithParam<DragCase> {};

TEST_P(DrawLinesDrag, MovedStepFollowsItsRules) {
    const DragCase& c = GetParam();
    Board b({kRows});
    if (!c.firstDrawn.empty()) {
        b.draw(c.firstDrawn);
        ASSERT_TRUE(b.line(1).completedLine);
    }
    // Drops the messages from drawing the first line, so that the expected text can only come from
    // the drag under test.
    b.w.log().clear();
    // No lift here: lifting would erase an unfinished path before it could be compared.
    b.drag(c.drag);
    EXPECT_EQ(b.line(0).path, c.path);
    for (int i : c.path) EXPECT_TRUE(b.cell(i).currentlyUsed) << i;
    if (!c.firstDrawn.empty()) {
        EXPECT_EQ(b.line(1).completedLine, c.otherLineStays);
        if (!c.otherLineStays) {
            EXPECT_TRUE(b.line(1).path.empty());
            for (int i : c.firstDrawn)
                if (std::find(c.path.begin(), c.path.end(), i) == c.path.end()) {
                    EXPECT_FALSE(b.cell(i).currentlyUsed) << i;
                    EXPECT_FALSE(b.cell(i).backgroundEnabled) << i;
                }
            EXPECT_FALSE(b.cell(6).showsConnectSprite);
        }
    }
    EXPECT_TRUE(b.w.log().contains(c.logged)) << c.logged;
}

// Stepping back onto the line's own cell cuts off what came after it: 0, 3, 4, 1 and then 4 leaves
// 0, 3, 4. A refused cell does not end the drag: 7 is no neighbour of 1 and is ignored, but 4 is
// one and continues the path. In OntoTheDotOfAnotherCompleteLine the step to 6 is refused, yet the
// complete line of pair 2 is cleared all the same.
INSTANTIATE_TEST_SUITE_P(
    Cases, DrawLinesDrag,
    ::testing::Values(
        DragCase{
            "IntoAnEmptyCell", {}, {0, 1}, {0, 1}, true, "New GridCell of Index 1 added to the Line Path of index 0"},
        DragCase{"BackIntoItsOwnLine",
                 {},
                 {0, 3, 4, 1, 4},
                 {0, 3, 4},
                 true,
                 "Remove some Elements from the Line Path of index 0"},
        DragCase{"AcrossAnotherCompleteLine",
                 {6, 3, 4, 5, 8},
                 {0, 1, 4},
                 {0, 1, 4},
                 false,
                 "Clear the Line Path of index 1"},
        DragCase{"IntoTheWrongDot",
                 {},
                 {0, 3, 6},
                 {0, 3},
                 true,
                 "Current grid cell of index 6 is Ignored [Reason : Not the wanted Traget]"},
        DragCase{"OntoTheDotOfAnotherCompleteLine",
                 {6, 7, 8},
                 {0, 3, 6},
                 {0, 3},
                 false,
                 "Current grid cell of index 6 is Ignored [Reason : Not the wanted Traget]"},
        DragCase{"Diagonally",
                 {},
                 {0, 4},
                 {0},
                 true,
                 "Current grid cell of index 4 is Ignored [Reason : Not Adjacent Of Previous GridCell 0"},
        DragCase{"BackAfterLeavingTheGridNextToTheLastCell",
                 {},
                 {0, 1, 7, 4},
                 {0, 1, 4},
                 true,
                 "Current grid cell of index 7 is Ignored [Reason : Not Adjacent Of Previous GridCell 1"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DrawLinesBoard, ConnectingPaintsThePathAndLiftingEarlyErasesTheLine) {
    Board b({kRows});
    b.drag({0, 1});
    b.lift();
    EXPECT_TRUE(b.line(0).path.empty());
    EXPECT_FALSE(b.cell(1).currentlyUsed);
    // -1 marks a cell that belongs to no line. Plain cells go back to it on erasing, whereas dots
    // keep the index of their pair.
    EXPECT_EQ(b.cell(1).gridLineIndex, -1);
    EXPECT_EQ(b.cell(0).gridLineIndex, 0) << "a dot keeps its line";

    b.draw({0, 1, 2});
    EXPECT_TRUE(b.line(0).completedLine);
    // One piece joins each two neighbouring cells, so three cells give two pieces.
    EXPECT_EQ(b.line(0).linePieces.size(), 2u);
    for (int i : {0, 1, 2}) EXPECT_TRUE(b.cell(i).backgroundEnabled) << i;
    EXPECT_TRUE(b.cell(0).showsConnectSprite && b.cell(2).showsConnectSprite);
    EXPECT_TRUE(b.w.log().contains("Two GridCells connected [GridCell 0 with GridCell 2]"));
    EXPECT_TRUE(b.gm().isRunning) << "one pair of two is not the level";
}

TEST(DrawLinesBoard, TappingACompleteLineErasesIt) {
    Board b({kRows});
    b.draw({6, 7, 8});
    ASSERT_TRUE(b.line(1).completedLine);
    // Cell 7 is the middle of the line, not a dot: a press on any of the line's cells checked here
    // would do less to show that the whole line goes.
    b.gm().QueryCell(7, GameManager::ClickKind::Began);
    EXPECT_FALSE(b.line(1).completedLine);
    EXPECT_TRUE(b.line(1).path.empty());
    for (int i : {6, 7, 8}) {
        EXPECT_FALSE(b.cell(i).currentlyUsed) << i;
        EXPECT_FALSE(b.cell(i).backgroundEnabled) << i;
    }
    EXPECT_FALSE(b.cell(6).showsConnectSprite);
    // An unused cell without a dot cannot start a line, so the press is only logged.
    b.gm().QueryCell(4, GameManager::ClickKind::Began);
    EXPECT_TRUE(b.w.log().contains("Current grid cell of index 4 is Ignored [Reason : Empty,Not Currently Used]"));
}

TEST(DrawLinesBoard, RefreshClearsEveryCompleteLine) {
    Board b({kRows});
    b.draw({0, 1, 2});
    b.draw({6, 7, 8});
    b.gm().RefreshGrid();
    EXPECT_FALSE(b.line(0).completedLine || b.line(1).completedLine);
    // Covers the dots too: after a refresh they are no longer marked as used either.
    for (int i = 0; i < 9; ++i) EXPECT_FALSE(b.cell(i).currentlyUsed) << i;
}

TEST(DrawLinesBoard, NeighbouringDotsCompleteTheLevelInOneStep) {
    // Two levels in a 1 x 2 mission, so that finishing the first leads to level 2 and not to the
    // next mission.
    Board b({{1, 2, {{{0, 1}}, {{1, 0}}}}});
    b.w->prefs().setInt("GameDrawLineCup", 0);
    // The finger is never lifted: the step that joins the last pair ends the level by itself.
    b.drag({0, 1});
    EXPECT_FALSE(b.gm().isRunning);
    EXPECT_TRUE(b.w.log().contains("You completed level 1"));
    EXPECT_EQ(GameDrawLineData::Wantlevel_id, 2);
    EXPECT_EQ(GameDrawLineData::Current_Cup, 1);
    EXPECT_EQ(GameDrawLineData::Current_Coin, 1);
    EXPECT_EQ(b.w->prefs().getInt("GameDrawLineCup", 0), 1);
    // The next board loads once the fade is over.
    b.w.advance(1.0);
    EXPECT_EQ(b.w->activeSceneName(), "GameDrawLine");
}

TEST(DrawLinesBoard, CountdownAtZeroStopsTheBoardAndShowsGameOver) {
    Board b({kRows});
    GameDrawLineData::Current_Coin = 7;
    // Checks on both sides of the end: still running after 19.5 seconds, stopped by 20.5.
    b.w.advance(19.5);
    EXPECT_TRUE(b.gm().isRunning);
    b.w.advance(1.0);
    EXPECT_FALSE(b.gm().isRunning);
    EXPECT_TRUE(b.gm().over_obj->activeSelf());
    b.gm().QueryCell(0, GameManager::ClickKind::Began);
    EXPECT_TRUE(b.line(0).path.empty()) << "no input after the end";
}

TEST(DrawLinesBoard, ExitDialogHoldsTheCountdownUntilNo) {
    Board b({kRows});
    b.events().ButtonIsExitGame();
    EXPECT_TRUE(b.events()._obj_isexit->activeSelf());
    // Longer than the whole countdown, so the board can only still be running because the dialog
    // holds the time. After No, 21 seconds are enough to run it out.
    b.w.advance(30);
    EXPECT_TRUE(b.gm().isRunning);
    b.events().ButtonNo();
    EXPECT_FALSE(b.events()._obj_isexit->activeSelf());
    b.w.advance(21);
    EXPECT_FALSE(b.gm().isRunning);
}

TEST(DrawLinesBoard, AMissionIndexPastTheMissionsPlaysTheLastOne) {
    Board b({kRows, {5, 5, {{{0, 24}}}}}, false, false);
    // Index 9 is past the two missions and is pulled back to 1, the last one. Its 5 x 5 grid gives
    // the 25 cells expected below, and its single level the count of 1.
    GameDrawLineData::Current_Big_Level = 9;
    b.loadBoard();
    EXPECT_EQ(GameDrawLineData::Current_Big_Level, 1);
    EXPECT_EQ(GameManager::gridCells.size(), 25u);
    EXPECT_EQ(GameDrawLineData::Current_Big_Level_Count, 1);
}

TEST(DrawLinesBoard, AMissingLevelLeavesTheBoardIdle) {
    Board b({kRows}, false, false);
    // The mission has only one level, so nothing is built; b.cell() would throw on this board.
    GameDrawLineData::Wantlevel_id = 5;
    b.loadBoard();
    EXPECT_TRUE(b.w.log().contains("level is undefined"));
    EXPECT_FALSE(b.gm().isRunning);
    EXPECT_TRUE(GameManager::gridCells.empty());
}

TEST(DrawLinesHint, DrawsALineOfTheOnlyFillingAfterTheRewardedVideo) {
    // 2 x 2 with one pair side by side: the only filling runs round the other two cells.
    Board b({{2, 2, {{{0, 1}}}}}, true);
    // The placement must be ready before the video is asked for, and the Board needs its ad
    // service, hence withAds = true.
    b.sdk->setReady("rewardedVideo", true);
    b.gm().ShowRewardedAd();
    ASSERT_TRUE(b.gm().videoAdShowing);
    EXPECT_FALSE(b.gm().is_rune) << "the countdown waits for the video";
    // A finished video of another placement must not give the hint.
    b.sdk->finish("video", eng::AdShowResult::Finished); // someone else's video
    EXPECT_TRUE(b.line(0).path.empty());
    b.sdk->finish("rewardedVideo", eng::AdShowResult::Finished);
    // Cell 0 lies beside 1 and above 2. Going straight from 0 to 1 would leave 2 and 3 empty, so
    // the filling goes down to 2, right to 3 and up to 1.
    EXPECT_EQ(b.line(0).path, (std::vector<int>{0, 2, 3, 1}));
    EXPECT_TRUE(b.line(0).completedLine);
    EXPECT_FALSE(b.gm().isRunning) << "the hint finished the level";
}

TEST(DrawLinesHint, ASkippedVideoGivesNothing) {
    Board b({{2, 2, {{{0, 1}}}}}, true);
    b.sdk->setReady("rewardedVideo", true);
    b.gm().ShowRewardedAd();
    // A skipped video must still clear the showing flag and let the countdown go on, or the board
    // would stay held.
    b.sdk->finish("rewardedVideo", eng::AdShowResult::Skipped);
    EXPECT_TRUE(b.line(0).path.empty());
    EXPECT_FALSE(b.gm().videoAdShowing);
    EXPECT_TRUE(b.gm().is_rune);
}

} // namespace
} // namespace game::drawlines
