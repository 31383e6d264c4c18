#include "game/house/UIReplaceFurintureDogHouse.hpp"

#include "game/frame/GameSaveManager.hpp"

namespace game {

eng::Ref<UIReplaceFurintureDogHouse> UIReplaceFurintureDogHouse::instance;

void UIReplaceFurintureDogHouse::onEnable() {
    links_.join(GameSaveManager::CoinChanged, [this](int coin) { ChangeCurrentCoin(coin); });
    links_.join(GameSaveManager::DayChanged, [this](int day) { ChangeCurrentDay(day); });
    links_.join(GameSaveManager::LevelChanged, [this](int level) { ChangeCurrenLevel(level); });
}

void UIReplaceFurintureDogHouse::onDisable() { links_.leaveAll(); }

} // namespace game
