/*
 * Fills the level table for the mission held in Mission::wantedMission. Enabling it clears the
 * board's is_rune and rebuilds the table: old buttons go, one copy of the template is made per
 * level, and SetupLevel applies the stored stars and lock. OnScroll then decides which buttons
 * show. The parent, the template and the wanted mission have to be set before the table is
 * enabled; if one is missing, Show only warns and leaves the table as it was.
 */
#include "game/minigames/drawlines/LevelsTable.hpp"

#include "engine/core/World.hpp"
#include "engine/ui/UiButton.hpp"
#include "engine/ui/UiImage.hpp"
#include "engine/ui/UiLabel.hpp"
#include "engine/ui/UiPanel.hpp"
#include "engine/ui/UiWidget.hpp"
#include "game/minigames/drawlines/DataManager.hpp"
#include "game/minigames/drawlines/GameManager.hpp"
#include "game/minigames/drawlines/Mission.hpp"
#include "game/minigames/drawlines/TableLevel.hpp"

namespace game::drawlines {

namespace {
void setChildActive(eng::Object& parent, const char* path, bool active) {
    if (eng::Object* child = parent.findChild(path)) child->setActive(active);
}
} // namespace

void LevelsTable::onEnable() {
    eng::ifLive(board, [](GameManager& m) { m.is_rune = false; });
    Show();
}

void LevelsTable::onDisable() {
    eng::ifLive(board, [](GameManager& m) {
        // A board that is not running keeps is_rune false, so closing the table sets it again only
        // for a level in play.
        if (m.isRunning) m.is_rune = true;
    });
}

void LevelsTable::Show() {
    eng::Log& log = world().log();
    eng::Object* parent = levelsParent.get();
    const eng::Object* templ = levelTemplate.get();
    Mission* mission = Mission::wantedMission.get();
    if (!parent || !templ || !mission) {
        log.warning("Make sure you selected a mission");
        return;
    }
    for (eng::Object* old : parent->children()) world().destroy(*old);
    // The list refers to the buttons just destroyed, so it is emptied along with them.
    tableLevels.clear();

    // Stays null when there is no live DataManager or the mission is not found; the buttons are
    // still made, but keep the look of the template.
    MissionData* missionData = nullptr;
    eng::ifLive(DataManager::instance, [&](DataManager& data) {
        missionData = DataManager::FindMissionDataById(mission->ID, data.filterdMissionsData);
    });
    const int count = mission->LevelCount();
    for (int id = 1; id <= count; ++id) {
        eng::Object& button = world().instantiate(*templ, parent);
        button.setName("Level-" + std::to_string(id));
        button.transform().localScale = {1, 1, 1};
        // IDs count from 1, places from 0. With 4 columns, level 6 has i = 5, so column 1 of row
        // 1, at x = (1 - 1.5) * spacing; this way the columns lie evenly around x = 0.
        const int i = id - 1;
        if (auto* w = button.getComponent<eng::UiWidget>())
            w->setPosition({(static_cast<float>(i % columns) - (static_cast<float>(columns) - 1) / 2) * spacing,
                            static_cast<float>(i / columns) * spacing + w->size.y / 2});
        auto* level = button.getComponent<TableLevel>();
        // A copy without a TableLevel stays on screen, but gets no listener and is left out of
        // scrolling.
        if (!level) continue;
        level->ID = id;
        if (auto* b = button.getComponent<eng::UiButton>()) {
            // Drops listeners that came with the template, so a click reaches only this button's
            // own TableLevel.
            b->onClick.clear();
            b->addListener(*level, &TableLevel::OnClick);
        }
        SetupLevel(*level, missionData);
        tableLevels.push_back(*level);
    }
    log.info(count > 0 ? "New levels have been created" : "There are no Levels in this Mission");

    // Looked up by name only while no title is set; once found, it is kept for later calls.
    if (!topTitle)
        if (eng::Object* title = world().find("TopTitle"))
            if (auto* text = title->getComponent<eng::UiLabel>()) topTitle = *text;
    eng::ifLive(topTitle, [mission](eng::UiLabel& text) {
        text.text = mission->missionTitle.empty() ? "Mission Title" : mission->missionTitle;
    });
    // Runs after the buttons are made, so those that carry the tag take the mission's colour too.
    // The search covers the whole world, not just the table.
    for (eng::Object* tinted : world().findAllWithTag("TableLevel")) {
        if (auto* image = tinted->getComponent<eng::UiImage>()) image->color = mission->missionColor;
        if (auto* panel = tinted->getComponent<eng::UiPanel>()) panel->color = mission->missionColor;
    }
    // New buttons have not been checked against the scroll window yet, so it is applied once here.
    OnScroll();
}

// Returns early when there is no stored data, which leaves the button as the template made it.
void LevelsTable::SetupLevel(TableLevel& level, MissionData* missionData) {
    eng::Log& log = world().log();
    if (!missionData) {
        log.info("Null MissionData");
        return;
    }
    const LevelData* data = missionData->FindLevelDataById(level.ID);
    if (!data) {
        log.info("Null LevelData");
        return;
    }
    // Copied before the lock test, so a locked level carries its star count as well.
    level.starsNumber = data->starsNumber;
    if (data->isLocked) return; // the template already shows a locked level
    eng::Object& o = level.object();
    if (auto* b = o.getComponent<eng::UiButton>()) b->interactable = true;
    setChildActive(o, "Stars", true);
    setChildActive(o, "Lock", false);
    setChildActive(o, "LevelTitle", true);
    if (eng::Object* title = o.findChild("LevelTitle"))
        if (auto* text = title->getComponent<eng::UiLabel>()) text->text = std::to_string(level.ID);
    const int lit = static_cast<int>(data->starsNumber);
    const char* names[] = {"Stars/FirstStar", "Stars/SecondStar", "Stars/ThirdStar"};
    for (int s = 0; s < 3; ++s)
        if (eng::Object* star = o.findChild(names[s]))
            if (auto* image = star->getComponent<eng::UiImage>()) {
                // With 2 stars, s = 0 and 1 are lit and the third is off. A count above 3 lights
                // none.
                const bool on = s < lit && lit <= 3;
                image->sprite = on ? starOn : starOff;
                image->color = on ? starOnColor : starOffColor;
            }
}

// The window includes windowMinY but not windowMaxY. Hidden buttons stay in tableLevels, so a
// later call can bring them back.
void LevelsTable::OnScroll() {
    for (const auto& ref : tableLevels)
        eng::ifLive(ref, [this](TableLevel& level) {
            const float y = level.object().transform().localPosition.y;
            level.object().setActive(y >= windowMinY && y < windowMaxY);
        });
}

} // namespace game::drawlines
