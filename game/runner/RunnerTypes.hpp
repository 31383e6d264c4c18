#pragma once
#include <string>
#include <string_view>

#include "engine/prefs/Prefs.hpp"

#include "engine/core/Object.hpp"

namespace game {

enum class RunnerGameState { SelectPlayer = 0, Ready = 1, Playing = 2, Pause = 3, GameLose = 4, GameOver = 5 };

enum class PlayerStates { PlayerAlive = 0, PlayerDead = 1, fly = 2, powerJump = 3, empty = 4, Tutorial = 5, Idle = 6 };

// What the runner scenes share for the run of the app; never saved.
struct GameData {
    static inline bool Sound_state = true;
    static inline bool Music_state = true;
    static inline int Coin_relive = 50;
    static inline int CurrentScenePlayer = 0; // which of the six runner dogs runs
    static inline bool PlayAgain = false;
    static inline bool is_game_show = false;
    static inline int CurrentStartWorld = 0; // 1: the narrow fixed course
};

// The runner's menu layer: which screen is up.
enum class MenuScreens {
    MainMenu = 0,
    UnSufficentCoinsMenu = 1,
    StoreMenu = 2,
    Missions = 3,
    ExitPanel = 4,
    SettingPanel = 5,
    HudMenu = 6,
    PauseMenu = 7,
    GameEndMenu = 8,
    ContinueScreen = 9,
    Tutorials = 10,
    UnSufficentCoisGameOver = 11,
    WorldSelectPanel = 12
};

// The app's own store id, for the review and share links.
inline constexpr std::string_view kAppPackageId = "com.petgame.doghouse";

// Stored counts are read back only within what the store and the course can make of them;
// anything else reads as the default.
inline int storedInRange(eng::Prefs& prefs, const std::string& key, int fallback, int lo, int hi) {
    const int v = prefs.getInt(key, fallback);
    return v >= lo && v <= hi ? v : fallback;
}
// A power-up store level, 0 to 4.
inline int storedStoreLevel(eng::Prefs& prefs, const std::string& key) { return storedInRange(prefs, key, 0, 0, 4); }
// An in-run power-up value: the multiplier doubles up to 16, the others rise by 2 up to 9.
inline int storedIngameValue(eng::Prefs& prefs, const std::string& key) {
    return storedInRange(prefs, key, 1, 1, key == "MultiplierCount_Ingame" ? 16 : 9);
}

// Course objects are told apart by their tags; a tag may carry more than one word.
inline bool tagHas(const eng::Object& o, std::string_view word) { return o.tag().find(word) != std::string::npos; }
inline bool nameHas(const eng::Object& o, std::string_view word) { return o.name().find(word) != std::string::npos; }

} // namespace game
