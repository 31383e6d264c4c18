/*
 * Builds a playable draw-lines scene inside a TestWorld and gives tests short calls to load it,
 * reach its cells and lines, and play finger strokes on it. The constructor resets the run,
 * prepares a save folder, the clock and the ad SDKs, and registers the scenes; loadBoard then
 * enters the board scene, which must happen before the accessors are used. Strokes go through
 * GameManager::QueryCell and Release. The run data, the save path, the grid cells and lines and
 * the UIEvents instance are static, so keep one Board alive at a time.
 */
#pragma once
#include <unistd.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/World.hpp"
#include "game/ads/MobileAdsManager.hpp"
#include "game/minigames/drawlines/DataManager.hpp"
#include "game/minigames/drawlines/GameDrawLineData.hpp"
#include "game/minigames/drawlines/GameManager.hpp"
#include "game/minigames/drawlines/LevelsManager.hpp"
#include "game/minigames/drawlines/Mission.hpp"
#include "game/minigames/drawlines/Missions.hpp"
#include "game/minigames/drawlines/UIEvents.hpp"
#include "support/FakeAdSdk.hpp"
#include "support/TestWorld.hpp"

namespace game::drawlines::test {

using Pairs = std::vector<std::pair<int, int>>;

// A mission of the board scene: a grid size and its levels.
struct MissionSpec {
    int rows = 3, cols = 3;
    std::vector<Pairs> levels;
};

// Keeps the order of the pairs, because tests address lines by it: with {{0, 2}, {6, 8}} the dots
// 6 and 8 become pair 1, whose line is line(1).
inline Level levelOf(const Pairs& pairs) {
    Level level;
    for (const auto& [a, b] : pairs) {
        Level::DotsPair pair;
        pair.firstDot.index = a;
        pair.secondDot.index = b;
        level.dotsPairs.push_back(pair);
    }
    return level;
}

// A draw-lines scene without drawing: the missions, the board on a 100 x 100 area, the
// events, a game-over panel, a DataManager saving into a fresh folder and, when asked, the
// ad service on fake SDKs.
struct Board {
    eng::test::TestWorld w;
    // One fake is registered as both the video and the display SDK below, and shared so that a
    // test can still call setReady and finish on it.
    std::shared_ptr<eng::test::FakeAdSdk> sdk = std::make_shared<eng::test::FakeAdSdk>();
    std::filesystem::path folder;

    // Pass load = false to change GameDrawLineData between the reset here and the scene's load,
    // then call loadBoard yourself.
    explicit Board(std::vector<MissionSpec> missions, bool withAds = false, bool load = true,
                   DataManager::SerilizationMethod method = DataManager::SerilizationMethod::BINARY) {
        // The run data is static and would otherwise carry over the coins and level of an earlier
        // test.
        GameDrawLineData::ResetForNewRun();
        static int made = 0;
        // The process id separates test processes running side by side, the counter separates
        // boards within one process.
        folder = std::filesystem::temp_directory_path() /
                 ("drawlines-test-" + std::to_string(::getpid()) + "-" + std::to_string(++made));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        DataManager::persistentDataPath = folder.string();
        w->clock().set({2024, 5, 10, 12, 0, 0}); // a date adverts may be asked for
        w->provide<eng::AdSdkVideo>(sdk);
        w->provide<eng::AdSdkDisplay>(sdk);
        for (const char* name : {"LittleGameSelector", "GameDrawLine"}) w->scenes().add(name, [](eng::World&) {});
        // The builder runs only when the scene loads, after the constructor's arguments may be
        // gone, so it owns its missions.
        w->scenes().add("Board", [missions = std::move(missions), withAds, method](eng::World& world) {
            if (withAds) world.createObject("ads").addComponent<MobileAdsManager>();
            world.createObject("DataManager").addComponent<DataManager>().serilizationMethod = method;
            eng::Object& parent = world.createObject("Missions");
            for (std::size_t i = 0; i < missions.size(); ++i) {
                eng::Object& m = world.createObject("Mission-" + std::to_string(i + 1), &parent);
                m.setTag("Mission");
                // The levels are filled in before Mission is added, so that Mission finds them
                // whenever it reads them; likewise Missions comes after its children.
                auto& levels = m.addComponent<LevelsManager>();
                levels.numberOfRows = missions[i].rows;
                levels.numberOfCols = missions[i].cols;
                for (const Pairs& p : missions[i].levels) levels.levels.push_back(levelOf(p));
                m.addComponent<Mission>();
            }
            parent.addComponent<Missions>();
            eng::Object& grid = world.createObject("Grid");
            // The two pivots are opposite corners of the area, so on a 3 x 3 board a cell is 100 /
            // 3 wide and cell 0 is centred at about (-33.3, 33.3).
            world.createObject("GridTopPivot", &grid).transform().localPosition = {-50, 50, 0};
            world.createObject("GridBottomPivot", &grid).transform().localPosition = {50, -50, 0};
            eng::Object& over = world.createObject("GameOver");
            eng::Object& ask = world.createObject("ExitConfirm");
            eng::Object& o = world.createObject("GameManager");
            auto& manager = o.addComponent<GameManager>();
            manager.obj_value = parent;
            manager.over_obj = over;
            // Twenty colours that differ in red, from 0 to 0.95, enough for the 20 pairs a shipped
            // level may have.
            for (int k = 0; k < 20; ++k) manager.color_cell.push_back({0.05f * static_cast<float>(k), 0.5f, 0.2f, 1});
            auto& events = o.addComponent<UIEvents>();
            events._manager = manager;
            events._obj_result = over;
            events._obj_isexit = ask;
            over.setActive(false);
            ask.setActive(false);
        });
        if (load) loadBoard();
    }
    // This body runs before the members are destroyed, so the world still exists while the folder
    // goes. The error_code overload keeps a failed removal from throwing out of the destructor.
    ~Board() {
        DataManager::persistentDataPath.clear();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    void loadBoard() {
        w.loadNow("Board");
        w.step();
    }

    GameManager& gm() { return *w->findObjectOfType<GameManager>(); }
    UIEvents& events() { return *UIEvents::instance; }
    // Throws std::out_of_range for a bad index, and for every index when the board stayed idle and
    // has no cells.
    GridCell& cell(int i) { return GameManager::gridCells.at(static_cast<std::size_t>(i)); }
    Line& line(int k) { return GameManager::gridLines.at(static_cast<std::size_t>(k)); }

    // Presses the first cell and drags through the others, without lifting the finger.
    void drag(const std::vector<int>& cells) {
        for (std::size_t i = 0; i < cells.size(); ++i)
            gm().QueryCell(cells[i], i == 0 ? GameManager::ClickKind::Began : GameManager::ClickKind::Moved);
    }
    // Ends the stroke of the current line: an unfinished line is erased, a complete one stays.
    void lift() { gm().Release(gm().currentLine); }
    void draw(const std::vector<int>& cells) {
        drag(cells);
        lift();
    }
};

} // namespace game::drawlines::test
