#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "game/minigames/drawlines/GameManager.hpp"

namespace eng {
class Object;
class UiLabel;
} // namespace eng

namespace game::drawlines {

class TableLevel;
struct MissionData;

// The level table of the mission shown: a button per level with its lock and stars.
class LevelsTable : public eng::Clonable<LevelsTable> {
public:
    static inline std::vector<eng::Ref<TableLevel>> tableLevels;
    static inline int currentLevelID = 0;
    eng::Ref<eng::Object> levelsParent;
    std::string starOn = "star";
    std::string starOff = "star";
    eng::Color starOnColor{0.965f, 0.725f, 0.231f, 1};
    eng::Color starOffColor{1, 1, 1, 0.3f};
    eng::Ref<eng::Object> levelTemplate;
    eng::Ref<eng::UiLabel> topTitle; // the object "TopTitle" when not set
    // The board's countdown waits while the table is open over it.
    eng::Ref<GameManager> board;
    // Buttons laid out in rows of this many, this far apart (UI units).
    int columns = 5;
    float spacing = 112;
    // The visible window of the table, in its own units (y of a button's position).
    float windowMinY = -8;
    float windowMaxY = 8;

    // Rebuilds the table for Mission::wantedMission.
    void Show();
    // Only the buttons inside the visible window take part.
    void OnScroll();

    void onEnable() override;
    void onDisable() override;

private:
    void SetupLevel(TableLevel& level, MissionData* missionData);
};

} // namespace game::drawlines
