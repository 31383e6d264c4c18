/*
 * A bar carrying UIControl gets its three labels wired by hand before the first step. Coins, day
 * and level then change through the GameSaveManager singleton, and the label texts are read with
 * no step in between, so the refresh has to happen inside the change itself. Amounts carry over as
 * the bar is disabled, enabled and destroyed.
 */
#include "game/frame/UIControl.hpp"

#include <gtest/gtest.h>

#include "engine/ui/UiLabel.hpp"
#include "engine/ui/UiProgressBar.hpp"
#include "game/frame/GameSaveManager.hpp"
#include "support/TestWorld.hpp"

namespace game {
namespace {

// The top bar hears of the store's changes only while it is on show, and leaves no handler
// behind when it goes.
TEST(UIControl, RefreshesFromTheStoreOnlyWhileEnabled) {
    eng::test::TestWorld w;
    eng::Object& bar = w->createObject("TopBar");
    auto& coin = w->createObject("Coin", &bar).addComponent<eng::UiLabel>();
    auto& day = w->createObject("Day", &bar).addComponent<eng::UiLabel>();
    auto& level = w->createObject("Level", &bar).addComponent<eng::UiLabel>();
    auto& ui = bar.addComponent<UIControl>();
    ui._coin_label = coin;
    ui._daynum_label = day;
    ui._expreiencenum = level;
    w.step();
    GameSaveManager& save = *Singleton<GameSaveManager>::Instance();
    EXPECT_EQ(coin.text, "200");

    save.AddCurrentCoin(5);
    save.AddCurrentDayNum(1);
    save.AddCurrentLevel(2);
    EXPECT_EQ(coin.text, "205");
    EXPECT_EQ(day.text, "1");
    EXPECT_EQ(level.text, "2");

    ui.setEnabled(false);
    save.AddCurrentCoin(5);
    save.AddCurrentLevel(1);
    EXPECT_EQ(coin.text, "205") << "a hidden bar is not refreshed";
    EXPECT_EQ(level.text, "2");
    EXPECT_TRUE(GameSaveManager::CoinChanged.empty());

    ui.setEnabled(true);
    save.AddCurrentCoin(1);
    // The 5 coins added while disabled stayed in the store: 200 + 5 + 5 + 1 = 211.
    EXPECT_EQ(coin.text, "211");
    EXPECT_EQ(level.text, "3") << "shown again, it catches up";

    w->destroy(bar);
    w.step();
    // The events belong to the class, so a handler left here would outlive the bar.
    EXPECT_TRUE(GameSaveManager::CoinChanged.empty());
    EXPECT_TRUE(GameSaveManager::DayChanged.empty());
    EXPECT_TRUE(GameSaveManager::LevelChanged.empty());
    save.AddCurrentCoin(1); // nobody left to tell
    EXPECT_EQ(w.log().count(eng::LogLevel::Error), 0);
}

} // namespace
} // namespace game
