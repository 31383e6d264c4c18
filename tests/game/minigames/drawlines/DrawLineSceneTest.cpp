/*
 * Loads the complete line-drawing scene and checks its start, the level table, a drag across the
 * board and the stars read from a progress file. Each test resets the run's static data, registers
 * the scenes and loads GameDrawLine, then acts through button clicks or an input script. Results
 * are read from the static lists of cells, lines and table levels, which are filled only after the
 * scene has loaded or the table has been opened.
 */
#include "game/scenes/DrawLineScene.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/input/InputScript.hpp"
#include "engine/ui/UiButton.hpp"
#include "engine/ui/UiImage.hpp"
#include "game/minigames/drawlines/DataManager.hpp"
#include "game/minigames/drawlines/GameDrawLineData.hpp"
#include "game/minigames/drawlines/GameManager.hpp"
#include "game/minigames/drawlines/LevelsTable.hpp"
#include "game/minigames/drawlines/Mission.hpp"
#include "game/minigames/drawlines/TableLevel.hpp"
#include "game/scenes/GameScenes.hpp"
#include "support/TestWorld.hpp"

namespace game::drawlines {
namespace {

TEST(DrawLineScene, StartsOnMissionOneLevelOneAndRunsWithoutErrors) {
    eng::test::TestWorld w;
    // The chosen mission and level are static and outlive a world, so without this reset a test
    // could start where an earlier one stopped.
    GameDrawLineData::ResetForNewRun();
    registerGameScenes(w.world());
    w.loadNow("GameDrawLine");
    w.advance(10);
    EXPECT_EQ(w.log().count(eng::LogLevel::Error), 0);
    auto* manager = w->findObjectOfType<GameManager>();
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(manager->isRunning);
    EXPECT_EQ(GameManager::gridCells.size(), 25u);
    EXPECT_EQ(GameDrawLineData::Current_Big_Level_Count, 10);
}

TEST(DrawLineScene, LevelTableShowsTheFirstLevelOpenAndTheRestLocked) {
    eng::test::TestWorld w;
    GameDrawLineData::ResetForNewRun();
    registerGameScenes(w.world());
    w.loadNow("GameDrawLine");
    w.step();
    w->find("Mission-1")->getComponent<eng::UiButton>()->click();
    w.step();
    ASSERT_EQ(LevelsTable::tableLevels.size(), 10u);
    eng::Object& first = LevelsTable::tableLevels[0]->object();
    eng::Object& second = LevelsTable::tableLevels[1]->object();
    EXPECT_TRUE(first.getComponent<eng::UiButton>()->interactable);
    EXPECT_FALSE(first.findChild("Lock")->activeSelf());
    EXPECT_TRUE(first.findChild("Stars")->activeSelf());
    EXPECT_FALSE(second.getComponent<eng::UiButton>()->interactable);
    EXPECT_TRUE(second.findChild("Lock")->activeSelf());
    EXPECT_FALSE(w->find("Mission-2")->getComponent<eng::UiButton>()->interactable);
    auto* manager = w->findObjectOfType<GameManager>();
    EXPECT_FALSE(manager->is_rune) << "the countdown waits while the table is open";
    w->find("ButtonClose")->getComponent<eng::UiButton>()->click();
    // Checked without another frame: closing the table lets the countdown run again at once.
    EXPECT_TRUE(manager->is_rune);
}

} // namespace
} // namespace game::drawlines

namespace game::drawlines {
namespace {

TEST(DrawLineScene, APlayersDragJoinsAPairAndTheBackKeyAsksBeforeLeaving) {
    eng::test::TestWorld w;
    GameDrawLineData::ResetForNewRun();
    registerGameScenes(w.world());
    w.loadNow("GameDrawLine");
    w.step();
    // Level 1 of the first mission has pair 2 along the bottom row, cells 20 to 23 (screen
    // pixels of the 1280 x 720 layout).
    auto script = std::make_shared<eng::InputScript>();
    // The four cells lie (772 - 412) / 3 = 120 pixels apart, with centres at x 412, 532, 652 and
    // 772. The drag crosses them in 20 frames, from frame 2.
    script->drag(2, {412, 600}, {772, 600}, 20);
    // Frame 40 lies between the two groups of steps: after 30 frames the finished line is checked
    // with no dialog open, and 20 more bring the key press.
    script->key(40, eng::Key::Escape);
    w->setInputScript(script);
    w.step(30);
    ASSERT_EQ(GameManager::gridLines.size(), 6u);
    EXPECT_TRUE(GameManager::gridLines[1].completedLine);
    EXPECT_EQ(GameManager::gridLines[1].path, (std::vector<int>{20, 21, 22, 23}));
    w.step(20);
    EXPECT_TRUE(w->find("ExitConfirm") != nullptr);
    EXPECT_FALSE(w->findObjectOfType<GameManager>()->is_rune);
}

} // namespace
} // namespace game::drawlines

namespace game::drawlines {
namespace {

TEST(DrawLineScene, LevelTableLightsTheStarsTheProgressFileHolds) {
    // The process ID keeps test runs going on at the same time out of each other's folder.
    const auto folder = std::filesystem::temp_directory_path() / ("drawlines-stars-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    DataManager::persistentDataPath = folder.string();
    MissionData first{1, false, {}};
    // Ten levels match the scene's first mission; with another count the scene's own record would
    // replace this one. Levels 1 and 2 are open, the rest locked.
    for (int id = 1; id <= 10; ++id) first.levelsData.push_back({id, id > 2, StarsNumber::ZERO});
    first.levelsData[0].starsNumber = StarsNumber::TWO;
    first.levelsData[1].starsNumber = StarsNumber::THREE;
    std::ofstream(folder / "draw-lines.bin", std::ios::binary) << progress::EncodeBinary({first});

    eng::test::TestWorld w;
    GameDrawLineData::ResetForNewRun();
    registerGameScenes(w.world());
    w.loadNow("GameDrawLine");
    w.step();
    w->find("Mission-1")->getComponent<eng::UiButton>()->click();
    w.step();
    // The path is static, so it is cleared before the folder goes; a later test would otherwise
    // look for its progress there. The table has already been filled by now.
    DataManager::persistentDataPath.clear();
    std::filesystem::remove_all(folder);

    const LevelsTable& table = *w->findObjectOfType<LevelsTable>();
    // A star counts as lit only if it exists and has the table's starOnColor, so a missing star
    // object reads as unlit instead of crashing the test.
    auto lit = [&](std::size_t level, const char* star) {
        const eng::Object* o = LevelsTable::tableLevels.at(level)->object().findChild(std::string("Stars/") + star);
        return o && o->getComponent<eng::UiImage>()->color == table.starOnColor;
    };
    EXPECT_TRUE(lit(0, "FirstStar") && lit(0, "SecondStar"));
    EXPECT_FALSE(lit(0, "ThirdStar"));
    EXPECT_TRUE(lit(1, "FirstStar") && lit(1, "SecondStar") && lit(1, "ThirdStar"));
    EXPECT_FALSE(LevelsTable::tableLevels[1]->object().findChild("Lock")->activeSelf());
    EXPECT_TRUE(LevelsTable::tableLevels[2]->object().findChild("Lock")->activeSelf());
}

} // namespace
} // namespace game::drawlines
