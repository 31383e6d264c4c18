#include "game/care/RewardSpecilFood.hpp"

#include "game/frame/GameSaveManager.hpp"

namespace game {

void RewardSpecilFood::ShowRewardSpecilFood() {
    if (GameSaveManager* save = Singleton<GameSaveManager>::Instance()) {
        if (save->getExitTime().empty()) {
            // A fresh install: start the daily count now, with every treat out.
            save->SaveCurrentTime();
            makeAllAvailable();
        } else if (const int minutes = save->getSurplusTimeCount(); minutes >= kRefillMinutes) {
            save->SaveCurrentTime();
            makeAllAvailable();
        } else if (minutes < -kRefillMinutes) {
            // A stamp from more than a day ahead (a clock set forward, then back) would lock the
            // treats for as long; count from now instead.
            save->SaveCurrentTime();
        }
    }
    for (const eng::Ref<SpecilFood>& treat : coinreward)
        if (treat) treat->object().setActive(treat->IsUnLock());
}

void RewardSpecilFood::makeAllAvailable() {
    for (const eng::Ref<SpecilFood>& treat : coinreward)
        if (treat) treat->SetIsUnLock(true);
}

} // namespace game
