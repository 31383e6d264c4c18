/*
 * Sets a mission up when it is created: the ID comes from the object's name, the grid size from
 * the LevelsManager beside it, and the title and colour go to the UI. A missing image, label or
 * LevelsManager is skipped.
 */
#include "game/minigames/drawlines/Mission.hpp"

#include <charconv>

#include "engine/core/World.hpp"
#include "engine/ui/UiImage.hpp"
#include "engine/ui/UiLabel.hpp"
#include "game/minigames/drawlines/LevelsManager.hpp"

namespace game::drawlines {

// Everything after the first dash must be a number: "Mission-3" gives 3, while "Mission-3a",
// "Mission-" and a name without a dash give -1.
int Mission::IdFromName(const std::string& objectName) {
    const auto dash = objectName.find('-');
    if (dash == std::string::npos) return -1;
    const char* first = objectName.data() + dash + 1;
    const char* last = objectName.data() + objectName.size();
    int id = -1;
    const auto [end, ec] = std::from_chars(first, last, id);
    if (ec != std::errc() || end != last) return -1;
    return id;
}

// Gives 0 while no LevelsManager is attached, so callers need no null check.
int Mission::LevelCount() const {
    const LevelsManager* levels = levelsManagerComponent.get();
    return levels ? static_cast<int>(levels->levels.size()) : 0;
}

void Mission::onCreate() {
    ID = IdFromName(name());
    if (ID < 0) world().log().error("Invalid Mission Name");
    if (auto* levels = getComponent<LevelsManager>()) levelsManagerComponent = *levels;
    if (missionTitle.empty() || missionTitle == "New Mission")
        missionTitle = std::to_string(rowsNumber) + "x" + std::to_string(colsNumber);
    world().log().info("Setting up Mission <b>" + missionTitle + "</b> of ID " + std::to_string(ID));
    eng::ifLive(levelsManagerComponent, [this](LevelsManager& levels) {
        rowsNumber = levels.numberOfRows;
        colsNumber = levels.numberOfCols;
    });
    if (auto* image = getComponent<eng::UiImage>()) image->color = missionColor;
    if (eng::Object* title = object().findChild("Title"))
        if (auto* text = title->getComponent<eng::UiLabel>()) text->text = missionTitle;
}

} // namespace game::drawlines
