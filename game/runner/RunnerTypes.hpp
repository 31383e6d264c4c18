#pragma once
#include <string_view>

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

// Course objects are told apart by their tags; a tag may carry more than one word.
inline bool tagHas(const eng::Object& o, std::string_view word) { return o.tag().find(word) != std::string::npos; }
inline bool nameHas(const eng::Object& o, std::string_view word) { return o.name().find(word) != std::string::npos; }

} // namespace game
