/*
 * Shows the coin balance held by GameSaveManager and passes additions and payments on to it. The
 * number kept here is a copy for the label, taken on enabling and again after each change.
 */
#include "game/runner/TotalCoins.hpp"

#include <string>

#include "engine/core/World.hpp"
#include "engine/ui/UiLabel.hpp"
#include "game/frame/GameSaveManager.hpp"

namespace game {

eng::Ref<TotalCoins> TotalCoins::Static;

void TotalCoins::onCreate() { Static = this; }

void TotalCoins::onDestroy() {
    if (Static == this) Static = nullptr;
}

int TotalCoins::Balance() {
    const GameSaveManager* save = Singleton<GameSaveManager>::Instance();
    // Without a save manager the balance is 0, so the store refuses every purchase.
    return save ? save->getCurrentCoin() : 0;
}

void TotalCoins::onEnable() {
    totalCoins = Balance() + world().prefs().getInt("AddMissionCoins", 0);
    eng::ifLive(TotalCoinstext, [this](eng::UiLabel& l) { l.text = std::to_string(totalCoins); });
}

void TotalCoins::AddCoins(int n) {
    if (GameSaveManager* save = Singleton<GameSaveManager>::Instance()) save->AddCurrentCoin(n);
    showBalance();
}

void TotalCoins::SubtractCoins(int n) {
    if (GameSaveManager* save = Singleton<GameSaveManager>::Instance()) save->AddCurrentCoin(-n);
    showBalance();
}

void TotalCoins::Spend(int n) {
    // The early return keeps the coins from being taken twice. Whether the balance covers the sum
    // is not checked here; the caller does that first, as StoreMenu::Buy does.
    if (eng::ifLive(Static, [n](TotalCoins& t) { t.SubtractCoins(n); })) return;
    if (GameSaveManager* save = Singleton<GameSaveManager>::Instance()) save->AddCurrentCoin(-n);
}

void TotalCoins::showBalance() {
    totalCoins = Balance();
    eng::ifLive(TotalCoinstext, [this](eng::UiLabel& l) { l.text = std::to_string(totalCoins); });
}

} // namespace game
