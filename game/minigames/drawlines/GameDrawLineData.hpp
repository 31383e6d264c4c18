#pragma once
#include <string_view>

namespace eng {
class Prefs;
}

namespace game::drawlines {

// The state of one run through the levels. Static, so it survives the scene reload between
// levels; the hub's draw-lines button starts every run from ResetForNewRun().
class GameDrawLineData {
public:
    static inline int Current_Big_Level = 0;       // mission index, 0 to 3
    static inline int Current_Big_Level_Count = 0; // levels in the current mission
    static inline int Wantlevel_id = 1;            // level number within the mission, from 1
    static inline int Current_Cup = 0;             // levels completed this run
    static inline int Current_Coin = 0;            // coins earned this run, not yet paid

    static constexpr std::string_view kBestCupKey = "GameDrawLineCup";
    static constexpr int kLastMission = 3;

    // Mission 1, level 1, nothing earned yet.
    static void ResetForNewRun();
    // A level was completed: next level, one more cup (and the best run stored when beaten),
    // the mission's coins, and the next mission after its last level (the last one repeats).
    static void CompleteLevel(eng::Prefs& prefs);
};

} // namespace game::drawlines
