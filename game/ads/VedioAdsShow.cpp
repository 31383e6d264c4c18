/*
 * Plays the click, then opens the coins panel if one is live; otherwise the tap only sounds.
 */
#include "game/ads/VedioAdsShow.hpp"

#include "game/ads/AdsVedio.hpp"
#include "game/frame/AudioManager.hpp"

namespace game {

void VedioAdsShow::Click() {
    AudioManager::PlayButtonClick();
    eng::ifLive(AdsVedio::instace, [](AdsVedio& coins) { coins.Show(); });
}

} // namespace game
