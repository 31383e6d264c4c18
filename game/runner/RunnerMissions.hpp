#pragma once
#include <array>
#include <string_view>

#include "engine/prefs/Prefs.hpp"

namespace game {

// The run's missions: a counter the run counts down and a flag (1 active, 2 announced), in the
// order the banner tests them, with the banner text and the target a new mission starts from.
// The magnet mission's flag is saved under the key the upgrade store keeps the magnet's level
// in, so it is never set up: an active mission would be a free upgrade.
struct RunnerMission {
    std::string_view counter;
    std::string_view flag;
    std::string_view completed;
    std::string_view goal; // the missions panel's line
    int target;            // 0: never set up
};

inline constexpr std::array<RunnerMission, 9> kRunnerMissions{{
    {"MissionCoinsCount", "CollectCoins", "Collect Coins Completed", "Collect coins", 50},
    {"MissionMagnetPowerCount", "MagnetPower", "Collect Magnet Power Completed", "Collect magnets", 0},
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
        if (m.target == 0 || prefs.getInt(m.flag, 0) == 1 || prefs.getInt(m.flag, 0) == 2) continue;
        prefs.setInt(m.counter, m.target);
        prefs.setInt(m.flag, 1);
    }
}

} // namespace game
