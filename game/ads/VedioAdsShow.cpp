#include "game/ads/VedioAdsShow.hpp"

#include "game/ads/AdsVedio.hpp"

namespace game {

void VedioAdsShow::Click() {
    eng::ifLive(AdsVedio::instace, [](AdsVedio& coins) { coins.Show(); });
}

} // namespace game
