#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"

namespace eng {
class Prefs;
class UiLabel;
} // namespace eng

namespace game {

// The runner's upgrade store: four power-ups, four levels each, every level 1000 coins dearer.
class StoreMenu : public eng::Clonable<StoreMenu> {
public:
    enum Item { Magnet, Multiplier, Fly, Jump, kItems };
    struct Upgrade {
        const char* levelKey; // store level, 0 to 4
        const char* costKey;  // price of the next level
        const char* valueKey; // what the run uses
        int startCost;
        const char* logLine;
    };
    static constexpr std::array<Upgrade, kItems> kUpgrades{{
        {"MagnetPower", "MagnetCost", "MagnetCount_Ingame", 1000, "Clicked on buy item1"},
        {"Multiplier", "MultiplierCost", "MultiplierCount_Ingame", 2000, "Clicked on buy item2"},
        {"Fly", "FlyCost", "FlyPower_Ingame", 3000, "Clicked on buy item3"},
        {"Jump", "JumpCost", "JumpPower_Ingame", 4000, "Clicked on buy item3"},
    }};
    static constexpr int kMaxLevel = 4;

    std::vector<eng::Ref<eng::Object>> MagnetIndicators, multiplierIndicators, flyIndicators, jumpIndicators;
    eng::Ref<eng::Object> unSufficentCoinsParent;
    eng::Ref<eng::UiLabel> magnetCostText, multiplierCostText, flyCostText, jumpCostText;
    std::array<eng::Ref<eng::UiLabel>, kItems> fullMarks; // "Full" at the top level
    float lastTime = 0;

    void onCreate() override;
    void onStart() override;

    void OnButtonClick(const std::string& ButtonName);
    // The price of the item's next level as stored; a price that cannot be right reads as the
    // start price raised by 1000 for each level bought.
    static int Cost(eng::Prefs& prefs, Item item);

private:
    void Buy(Item item);
    void showLevel(Item item);
    void RefreshPrices();
    std::vector<eng::Ref<eng::Object>>& marks(Item item);
    eng::Ref<eng::UiLabel>& costText(Item item);
};

} // namespace game
