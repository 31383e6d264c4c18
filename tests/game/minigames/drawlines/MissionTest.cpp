/*
 * Checks how a Mission sets itself up on load: its ID comes from the object's name, its title from
 * the grid size and its level count from the LevelsManager beside it. The title is also written to
 * the label of the child named Title.
 */
#include "game/minigames/drawlines/Mission.hpp"

#include <gtest/gtest.h>

#include "engine/ui/UiLabel.hpp"
#include "game/minigames/drawlines/LevelsManager.hpp"
#include "support/TestWorld.hpp"

namespace game::drawlines {
namespace {

TEST(DrawLinesMission, TakesItsIdFromItsName) {
    // The whole rest after the hyphen must be a number: "Mission-2b" gives -1, not 2.
    const std::pair<const char*, int> names[] = {{"Mission-3", 3},  {"Mission-12", 12}, {"Mission-", -1},
                                                 {"Mission-x", -1}, {"Mission", -1},    {"Mission-2b", -1}};
    for (const auto& [name, id] : names) EXPECT_EQ(Mission::IdFromName(name), id) << name;
}

TEST(DrawLinesMission, SetsItselfUpFromItsLevelsAndLogsABadName) {
    eng::test::TestWorld w;
    w->scenes().add("M", [](eng::World& world) {
        eng::Object& good = world.createObject("Mission-2");
        auto& levels = good.addComponent<LevelsManager>();
        levels.numberOfRows = 7;
        levels.numberOfCols = 9;
        // Four empty levels are enough, since only their number is checked.
        levels.levels.resize(4);
        auto& m = good.addComponent<Mission>();
        m.rowsNumber = 7;
        m.colsNumber = 9;
        world.createObject("Title", &good).addComponent<eng::UiLabel>();
        world.createObject("MissionTwo").addComponent<Mission>();
    });
    w.loadNow("M");
    Mission& m = *w->find("Mission-2")->getComponent<Mission>();
    EXPECT_EQ(m.ID, 2);
    EXPECT_EQ(m.missionTitle, "7x9");
    EXPECT_EQ(m.LevelCount(), 4);
    EXPECT_EQ(m.colsNumber, 9);
    EXPECT_EQ(w->find("Mission-2")->findChild("Title")->getComponent<eng::UiLabel>()->text, "7x9");
    EXPECT_TRUE(w.log().contains("Setting up Mission <b>7x9</b> of ID 2"));
    // Comparing the full list also shows that the well-named mission logged no error; the one line
    // comes from MissionTwo.
    EXPECT_EQ(w.log().lines(eng::LogLevel::Error), std::vector<std::string>{"Invalid Mission Name"});
}

} // namespace
} // namespace game::drawlines
