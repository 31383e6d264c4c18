#pragma once
#include <array>
#include <string_view>

#include "engine/prefs/Prefs.hpp"

namespace game {

// The run's missions: a counter the run counts down and a flag (1 active, 2 announced), in the
// order the banner tests them, with the banner text and the target a new mission starts from.
// The magnet mission keeps its flag under a key of its own: "MagnetPower" is the upgrade store's
// magnet level, and sharing it would hand out a free upgrade or pass a bought level off as an
// active or announced mission.
struct RunnerMission {
    std::string_view counter;
    std::string_view flag;
    std::string_view completed;
    std::string_view goal; // the missions panel's line
    int target;
};

inline constexpr std::array<RunnerMission, 9> kRunnerMissions{{
    {"MissionCoinsCount", "CollectCoins", "Collect Coins Completed", "Collect coins", 50},
    {"MissionMagnetPowerCount", "MagnetPowerMission", "Collect Magnet Power Completed", "Collect magnets", 2},
    {"MissionFlyPowerCount", "FlyPower", "Collect JetPack Power Completed", "Collect jetpacks", 1},
    {"Mission2XPowerCount", "2XPower", "Collect Coin Multiplier Power Completed", "Collect multipliers", 1},
    {"MissionJumpPowerCount", "JumpPower", "Collect Extra Jump Power Completed", "Collect jump shoes", 1},
    {"MissionRoll/SlideCount", "Roll/Slide", "Slide and Roll Completed", "Roll under things", 5},
    {"MissionDestroyBarrelCount", "Barrel", "Destroy Barrels Completed", "Smash barrels", 3},
    {"MissionDestroyPotsCount", "Pots", "Destroy Pots Completed", "Smash pots", 3},
    {"MissionJumpCount", "JumpCount", "Jump Completed", "Jump", 10},
}};

// A mission never started gets its target and becomes active; active and announced ones stay.
inline void SetUpRunnerMissions(eng::Prefs& prefs) {
    for (const RunnerMission& m : kRunnerMissions) {
        const int flag = prefs.getInt(m.flag, 0);
        if (flag == 1 || flag == 2) continue;
        prefs.setInt(m.counter, m.target);
        prefs.setInt(m.flag, 1);
    }
}

} // namespace game
