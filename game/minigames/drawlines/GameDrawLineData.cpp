/*
 * Moves the shared run state forward level by level, or back to its start.
 */
#include "game/minigames/drawlines/GameDrawLineData.hpp"

#include <algorithm>
#include <string>

#include "engine/prefs/Prefs.hpp"

namespace game::drawlines {

void GameDrawLineData::ResetForNewRun() {
    Current_Big_Level = 0;
    Current_Big_Level_Count = 0;
    Wantlevel_id = 1;
    Current_Cup = 0;
    Current_Coin = 0;
}

void GameDrawLineData::CompleteLevel(eng::Prefs& prefs) {
    ++Wantlevel_id;
    ++Current_Cup;
    const std::string key(kBestCupKey);
    if (prefs.getInt(key, 0) < Current_Cup) prefs.setInt(key, Current_Cup);
    // Added before the mission can advance: index 0 pays 1 coin, index 3 pays 4.
    Current_Coin += Current_Big_Level + 1;
    // With five levels, finishing the fifth gives 6 and wraps to 1.
    if (Wantlevel_id > Current_Big_Level_Count) {
        Wantlevel_id = 1;
        Current_Big_Level = std::min(Current_Big_Level + 1, kLastMission);
    }
}

} // namespace game::drawlines
