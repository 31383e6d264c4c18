#include "game/house/UIReplaceFurnitureHouse.hpp"

#include "game/frame/GameSaveManager.hpp"

namespace game {

eng::Ref<UIReplaceFurnitureHouse> UIReplaceFurnitureHouse::instance;

void UIReplaceFurnitureHouse::onEnable() {
    links_.join(GameSaveManager::CoinChanged, [this](int coin) { ChangeCurrentCoin(coin); });
    links_.join(GameSaveManager::DayChanged, [this](int day) { ChangeCurrentDay(day); });
    links_.join(GameSaveManager::LevelChanged, [this](int level) { ChangeCurrenLevel(level); });
}

void UIReplaceFurnitureHouse::onDisable() { links_.leaveAll(); }

} // namespace game
