#pragma once

namespace game {

// Counters the mini-games share for the run of the app; never saved.
struct LittleGameData {
    // The zigzag game's advert rotation.
    inline static int Game_Car_Ads_Num = 0;
};

} // namespace game
