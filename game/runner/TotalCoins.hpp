#pragma once
#include "engine/core/Component.hpp"

namespace eng {
class UiLabel;
}

namespace game {

// The runner's own coin label; the runner's purchases and the paid continue spend through it.
class TotalCoins : public eng::Clonable<TotalCoins> {
public:
    static eng::Ref<TotalCoins> Static;

    eng::Ref<eng::UiLabel> TotalCoinstext;
    int totalCoins = 0; // the balance plus the mission coins, taken when the label is enabled
    int coinsIn = 0;

    void onCreate() override;
    void onEnable() override;
    void onDestroy() override;

    void AddCoins(int n);
    void SubtractCoins(int n);
    // Pays from the balance, through the label when the scene has one.
    static void Spend(int n);
    // The player's balance as stored right now.
    static int Balance();

private:
    void showBalance();
};

} // namespace game
