/*
 * Sells four power-up upgrades whose level, price and in-run value live in the preferences under
 * the keys of kUpgrades. OnButtonClick turns a button name into an item, and Buy reads level,
 * price and balance afresh before it stores the purchase, marks the item full or gives way to the
 * panel for too few coins. The labels are rebuilt from the stored values after a purchase and once
 * a second.
 */
#include "game/runner/StoreMenu.hpp"

#include "engine/core/World.hpp"
#include "engine/ui/UiLabel.hpp"
#include "game/runner/MainMenuScreens.hpp"
#include "game/runner/RunnerSoundController.hpp"
#include "game/runner/TotalCoins.hpp"

namespace game {

// The string must equal the one onStart passes to invokeRepeating, which finds the method by this
// name.
void StoreMenu::onCreate() { bind("RefreshPrices", &StoreMenu::RefreshPrices); }

void StoreMenu::onStart() {
    for (int i = 0; i < kItems; ++i) showLevel(static_cast<Item>(i));
    RefreshPrices();
    cancelInvoke("RefreshPrices");
    invokeRepeating("RefreshPrices", 1, 1);
}

int StoreMenu::Cost(eng::Prefs& prefs, Item item) {
    const Upgrade& u = kUpgrades[item];
    const int level = storedStoreLevel(prefs, u.levelKey);
    // An item starting at 1000 costs 3000 at level 2.
    const int fallback = u.startCost + 1000 * level;
    const int cost = prefs.getInt(u.costKey, fallback);
    // The upper bound is the price written by the fourth purchase: 1000 rises to 5000 for the
    // magnet.
    return cost >= u.startCost && cost <= u.startCost + 1000 * kMaxLevel ? cost : fallback;
}

std::vector<eng::Ref<eng::Object>>& StoreMenu::marks(Item item) {
    switch (item) {
    case Magnet: return MagnetIndicators;
    case Multiplier: return multiplierIndicators;
    case Fly: return flyIndicators;
    default: return jumpIndicators;
    }
}

eng::Ref<eng::UiLabel>& StoreMenu::costText(Item item) {
    switch (item) {
    case Magnet: return magnetCostText;
    case Multiplier: return multiplierCostText;
    case Fly: return flyCostText;
    default: return jumpCostText;
    }
}

void StoreMenu::showLevel(Item item) {
    const int level = storedStoreLevel(world().prefs(), kUpgrades[item].levelKey);
    auto& list = marks(item);
    // At level 2 marks 0 and 1 are lit and the later ones are dark.
    for (std::size_t i = 0; i < list.size(); ++i)
        eng::ifLive(list[i], [&](eng::Object& o) { o.setActive(static_cast<int>(i) < level); });
    eng::ifLive(fullMarks[item], [level](eng::UiLabel& l) { l.text = level >= kMaxLevel ? "Full" : ""; });
}

void StoreMenu::RefreshPrices() {
    eng::Prefs& prefs = world().prefs();
    for (int i = 0; i < kItems; ++i) {
        const Item item = static_cast<Item>(i);
        const bool full = storedStoreLevel(prefs, kUpgrades[item].levelKey) >= kMaxLevel;
        eng::ifLive(costText(item), [&](eng::UiLabel& l) { l.text = full ? "" : std::to_string(Cost(prefs, item)); });
    }
}

void StoreMenu::OnButtonClick(const std::string& ButtonName) {
    // The names must stay in the order of Item, because the index found is cast straight to an
    // item; an unknown name does nothing.
    static constexpr const char* kButtons[kItems] = {"BuyMagnet", "BuyMultiplier", "BuyFlyPower", "BuyJumpPower"};
    for (int i = 0; i < kItems; ++i) {
        if (ButtonName != kButtons[i]) continue;
        world().log().info(kUpgrades[i].logLine);
        runnerSound("Click");
        Buy(static_cast<Item>(i));
        return;
    }
}

void StoreMenu::Buy(Item item) {
    eng::Prefs& prefs = world().prefs();
    const Upgrade& u = kUpgrades[item];
    const int level = storedStoreLevel(prefs, u.levelKey);
    const int cost = Cost(prefs, item);
    // What the player has at the press, not what the label showed when the store opened.
    if (TotalCoins::Balance() >= cost && level <= kMaxLevel - 1) {
        TotalCoins::Spend(cost);
        prefs.setInt(u.costKey, cost + 1000);
        // Four purchases take the multiplier through 1, 2, 4, 8, 16 and the others through 1, 3,
        // 5, 7, 9, ending at the highest values storedIngameValue accepts.
        const int value = storedIngameValue(prefs, u.valueKey);
        prefs.setInt(u.valueKey, item == Multiplier ? value * 2 : value + 2);
        // Must be stored before the two refreshes below, since both read the level back from the
        // preferences.
        prefs.setInt(u.levelKey, level + 1);
        showLevel(item);
        RefreshPrices();
    } else if (level >= kMaxLevel) {
        // A full item ends up here even when the player is short of coins, so the other panel
        // appears only below the top level.
        eng::ifLive(fullMarks[item], [](eng::UiLabel& l) { l.text = "Full"; });
    } else {
        object().setActive(false);
        eng::ifLive(unSufficentCoinsParent, [](eng::Object& o) { o.setActive(true); });
        MainMenuScreens::currentScreen = MenuScreens::UnSufficentCoinsMenu;
    }
}

} // namespace game
