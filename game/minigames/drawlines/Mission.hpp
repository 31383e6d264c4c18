#pragma once
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"

namespace game::drawlines {

class LevelsManager;

// One mission: a grid size, a title and colour, and its levels (on the LevelsManager beside
// it). The object is named "Mission-" + ID and tagged "Mission".
class Mission : public eng::Clonable<Mission> {
public:
    int ID = -1;
    bool isLocked = true;
    static inline eng::Ref<Mission> wantedMission; // the mission being played or shown
    eng::Color missionColor{1, 1, 1, 1};
    std::string missionTitle = "New Mission";
    int rowsNumber = 0;
    int colsNumber = 0;
    eng::Ref<LevelsManager> levelsManagerComponent;
    // Seconds allowed per level on this mission's board; 0 keeps the board's own default.
    // Bigger boards need longer than the small ones.
    float secondsPerLevel = 0;

    // The ID after the "-" of an object name, or -1.
    static int IdFromName(const std::string& objectName);
    int LevelCount() const;

    void onCreate() override;
};

} // namespace game::drawlines
