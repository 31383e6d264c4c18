/*
 * Drives the runner's menus through their button handlers, passing the button names as strings,
 * and then checks saved values, static state, label texts and which panels are visible. Each test
 * builds its own RunnerWorld with the run not started, so the main menu is what it begins from.
 * The helpers reach the screens through MainMenuScreens::Static, so a world must exist before they
 * are called. Coins are mostly set straight in the saved values, behind the screens' backs, which
 * is how the tests tell a stored balance from a displayed one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/input/InputScript.hpp"
#include "engine/services/LinkOpener.hpp"

#include "engine/ui/UiButton.hpp"
#include "engine/ui/UiImage.hpp"
#include "engine/ui/UiLabel.hpp"
#include "game/runner/AceUIFadeOutNIn.hpp"
#include "game/runner/Playerselection.hpp"
#include "game/runner/SettingManager.hpp"
#include "game/runner/StoreMenu.hpp"
#include "game/runner/TotalCoins.hpp"
#include "tests/game/runner/RunnerWorld.hpp"

namespace game {
namespace {

using test::RunnerWorld;

// A null reference counts as not shown, and an active object under a hidden parent does too.
bool up(const eng::Ref<eng::Object>& o) { return o && o->activeInHierarchy(); }

// Installs a new script holding just this key, so a second call does not depend on the first one's
// script. The steps afterwards give the menus frames in which to see the press.
void press(RunnerWorld& r, eng::Key key) {
    r.w->setInputScript(std::make_shared<eng::InputScript>(eng::InputScript().key(0, key, 1)));
    r.w.step(3);
}
std::string text(const eng::Ref<eng::UiLabel>& l) { return l ? l->text : "<none>"; }

// Looked up on every call rather than kept, so a test that loads the scene a second time talks to
// the current screens.
MainMenuScreens& menus() { return *MainMenuScreens::Static; }

// Goes through the menu's own button, then steps once before fetching the component, so the store
// has had a frame on screen when the test uses it.
StoreMenu& openStore(RunnerWorld& r) {
    menus().OnButtunClick("Store");
    r.w.step();
    return *menus().StoreMenuParent->getComponentInChildren<StoreMenu>();
}

TEST(RunnerStore, EachLevelCostsAThousandMoreAndTheFifthIsFull) {
    RunnerWorld r(false);
    r.setCoins(100000);
    StoreMenu& store = openStore(r);
    EXPECT_EQ(text(store.magnetCostText), "1000");
    // Summed from the real balance differences: 1000 + 2000 + 3000 + 4000 = 10000.
    int paid = 0;
    for (int level = 1; level <= 4; ++level) {
        const int before = r.coins();
        store.OnButtonClick("BuyMagnet");
        paid += before - r.coins();
        EXPECT_EQ(before - r.coins(), 1000 * level) << level;
        EXPECT_EQ(r.prefs().getInt("MagnetPower", 0), level);
        // The count grows by 2 a level from a base of 1, giving 3, 5, 7 and 9, while the stored
        // cost is already that of the next level: 2000 after the first purchase, 5000 after the
        // fourth.
        EXPECT_EQ(r.prefs().getInt("MagnetCount_Ingame", 0), 1 + 2 * level);
        EXPECT_EQ(r.prefs().getInt("MagnetCost", 0), 1000 * (level + 1));
    }
    EXPECT_EQ(paid, 10000);
    int marks = 0;
    for (const auto& m : store.MagnetIndicators) marks += up(m);
    EXPECT_EQ(marks, 4);
    // 90000 coins are left here, so the refusal comes from the level limit and not from a lack of
    // money.
    const int before = r.coins();
    store.OnButtonClick("BuyMagnet");
    EXPECT_EQ(r.coins(), before) << "a fifth level is refused";
    EXPECT_EQ(text(store.fullMarks[StoreMenu::Magnet]), "Full");
    EXPECT_EQ(r.prefs().getInt("MagnetPower", 0), 4);

    // The multiplier doubles, from 2000; the jump shoe rises by 2, from 4000.
    for (int i = 0; i < 4; ++i) store.OnButtonClick("BuyMultiplier");
    // Four doublings from 1 give 16. The four prices paid are 2000 to 5000, which leaves 6000 as
    // the stored next cost.
    EXPECT_EQ(r.prefs().getInt("MultiplierCount_Ingame", 0), 16);
    EXPECT_EQ(r.prefs().getInt("MultiplierCost", 0), 6000);
    store.OnButtonClick("BuyJumpPower");
    EXPECT_EQ(r.prefs().getInt("JumpPower_Ingame", 0), 3);
    // 100000 - 10000 - 14000 - 4000 = 72000; the refused fifth magnet must not show up in this
    // sum.
    EXPECT_EQ(r.coins(), 100000 - 10000 - (2000 + 3000 + 4000 + 5000) - 4000);
}

// The store opened with plenty; the coins were spent elsewhere before the press.
TEST(RunnerStore, APurchaseComparesWithTheBalanceAtThePress) {
    // The 5000 is saved before the scene loads, so the coin label starts out with it.
    RunnerWorld r(false, 1, [](eng::World& w) { w.prefs().setInt("CurrentCoin", 5000); });
    StoreMenu& store = openStore(r);
    EXPECT_EQ(TotalCoins::Static->totalCoins, 5000);
    // Writes the saved balance without telling TotalCoins, whose total was 5000 a moment ago. A
    // purchase that compared the price of 1000 with that older total would go through; against the
    // stored 500 it must fail.
    r.setCoins(500);
    store.OnButtonClick("BuyMagnet");
    EXPECT_EQ(r.coins(), 500);
    EXPECT_EQ(r.prefs().getInt("MagnetPower", 0), 0);
    EXPECT_TRUE(up(store.unSufficentCoinsParent));
    EXPECT_EQ(MainMenuScreens::currentScreen, MenuScreens::UnSufficentCoinsMenu);

    // And the other way: coins earned since the store opened count.
    menus().OnButtunClick("CloseUnSufficentCoinsPanel");
    r.setCoins(0);
    StoreMenu& again = openStore(r);
    // The store was opened with 0 coins, so this purchase succeeds only if the balance is read
    // again at the press.
    r.setCoins(1000);
    again.OnButtonClick("BuyMagnet");
    EXPECT_EQ(r.coins(), 0);
    EXPECT_EQ(r.prefs().getInt("MagnetPower", 0), 1);
    EXPECT_EQ(text(TotalCoins::Static->TotalCoinstext), "0");
}

TEST(RunnerStore, StoredValuesOutsideWhatTheStoreMakesReadAsDefaults) {
    RunnerWorld r(false);
    // The level has to lie in 0 to 4, so 17 reads as 0; the negative cost reads as 1000 and the
    // count of 400 as 1. One purchase then gives level 1 and a count of 1 + 2 = 3, as on a new
    // save.
    r.prefs().setInt("MagnetPower", 17);
    r.prefs().setInt("MagnetCost", -5000);
    r.prefs().setInt("MagnetCount_Ingame", 400);
    r.setCoins(1000);
    StoreMenu& store = openStore(r);
    EXPECT_EQ(StoreMenu::Cost(r.prefs(), StoreMenu::Magnet), 1000);
    store.OnButtonClick("BuyMagnet");
    EXPECT_EQ(r.coins(), 0);
    EXPECT_EQ(r.prefs().getInt("MagnetPower", 0), 1);
    EXPECT_EQ(r.prefs().getInt("MagnetCount_Ingame", 0), 3);
}

// Unlike the store, the roster component sits on the panel's parent object itself. PlayerIndex is
// static, so the tests read and set it without the returned reference.
Playerselection& openRoster(RunnerWorld& r) {
    menus().OnButtunClick("Pets");
    r.w.step();
    return *menus().PlayerSelectParent->getComponent<Playerselection>();
}

TEST(RunnerRoster, PagesNoFasterThanEveryThirdOfASecondAndNeverPastTheEnds) {
    RunnerWorld r(false);
    Playerselection& roster = openRoster(r);
    EXPECT_EQ(Playerselection::PlayerIndex, 0);
    EXPECT_EQ(text(roster.PlayerPriceDisplayText), "FREE ");
    roster.OnButtonClick("Previous");
    EXPECT_EQ(Playerselection::PlayerIndex, 0) << "never below the first dog";
    // 0.35 s outlasts the 0.3 s paging pause, so the first Next counts; the second comes at the
    // same game time and is ignored.
    r.w.advance(0.35);
    roster.OnButtonClick("Next");
    roster.OnButtonClick("Next");
    EXPECT_EQ(Playerselection::PlayerIndex, 1) << "twice within 0.3 s moves one dog";
    EXPECT_EQ(text(roster.PlayerNameText), "TatraSheepdag Black");
    EXPECT_EQ(text(roster.PlayerPriceDisplayText), "1000");
    EXPECT_TRUE(up(roster.buyButton));
    EXPECT_FALSE(up(roster.playButton));
    // Each wait is just over the pause, so no press is lost to it. Ten presses from index 1 would
    // lead to 11 if nothing held the index at the roster's last entry.
    for (int i = 0; i < 10; ++i) {
        r.w.advance(0.31);
        roster.OnButtonClick("Next");
    }
    EXPECT_EQ(Playerselection::PlayerIndex, static_cast<int>(Playerselection::kRoster.size()) - 1);
    EXPECT_TRUE(up(roster.PlayerMeshObjs.back())) << "the dog on show is the one paged to";
}

TEST(RunnerRoster, BuysWithTheBalanceAtThePressAndChoosesTheRunner) {
    RunnerWorld r(false);
    // One coin short of the second dog's price of 1000, to test the edge of the comparison.
    r.setCoins(999);
    Playerselection& roster = openRoster(r);
    r.w.advance(0.35);
    roster.OnButtonClick("Next");
    roster.OnButtonClick("Buy");
    EXPECT_EQ(r.coins(), 999);
    EXPECT_TRUE(up(roster.UnsufficentCoinsForPlayerselection));
    EXPECT_FALSE(up(roster.PlayerSelectionMenu));
    menus().OnButtunClick("CloseUnSufficentCoinsPlayerselectPanel");
    r.setCoins(1000);
    menus().OnButtunClick("Pets");
    r.w.step();
    // Setting the static index puts the second dog up for sale without paging and its pause.
    Playerselection::PlayerIndex = 1;
    roster.OnButtonClick("Buy");
    EXPECT_EQ(r.coins(), 0);
    EXPECT_EQ(r.prefs().getInt("isPlayer1Purchased", 0), 1);
    EXPECT_TRUE(up(roster.playButton));
    // Choosing writes both the saved SelectedPlayer and the running game's CurrentScenePlayer.
    // After going back, the dog in the scene must match them: index 1 is DogB.
    roster.OnButtonClick("Select");
    EXPECT_EQ(r.prefs().getInt("SelectedPlayer", 0), 1);
    EXPECT_EQ(GameData::CurrentScenePlayer, 1);
    roster.OnButtonClick("Back");
    EXPECT_TRUE(up(menus().MainMenuParent));
    EXPECT_EQ(ShowCurrentPlayer::main->PC->getComponent<PlayerInfo>()->PlayerName, "DogB");
}

TEST(RunnerMenus, TheBackKeyLeadsBackToTheMainMenuThenToTheExitPanel) {
    RunnerWorld r(false);
    menus().OnButtunClick("Store");
    r.w.step();
    press(r, eng::Key::Escape);
    EXPECT_FALSE(up(menus().StoreMenuParent));
    EXPECT_TRUE(up(menus().MainMenuParent));
    EXPECT_EQ(MainMenuScreens::currentScreen, MenuScreens::MainMenu);
    // The same key now acts on the main menu, where it opens the exit panel instead of closing a
    // screen.
    press(r, eng::Key::Escape);
    EXPECT_TRUE(up(menus().ExitParent));
    EXPECT_EQ(MainMenuScreens::currentScreen, MenuScreens::ExitPanel);
}

TEST(RunnerMenus, TheSecondWorldIsBoughtOnceThenChosen) {
    RunnerWorld r(false);
    r.setCoins(3000);
    menus().OnButtunClick("World");
    // World names count from 1 but the stored index and purchase flag count from 0, so World2 is
    // index 1 and isWorld1Purchased.
    menus().SelectWorld("World2");
    EXPECT_EQ(GameData::CurrentStartWorld, 0) << "locked";
    menus().OnButtunClick("World");
    // The price is passed as text; 3000 takes the balance to exactly 0.
    menus().BuyLockWorld("3000");
    EXPECT_EQ(r.coins(), 0);
    EXPECT_EQ(r.prefs().getInt("isWorld1Purchased", 0), 1);
    EXPECT_FALSE(up(menus().WorldBuyButton));
    menus().SelectWorld("World2");
    EXPECT_EQ(GameData::CurrentStartWorld, 1);
    EXPECT_TRUE(up(menus().MainMenuParent));
    menus().BuyLockWorld("12abc");
    EXPECT_EQ(r.coins(), 0);
}

TEST(RunnerSettings, SoundAndMusicFlagsFlipAndPersist) {
    RunnerWorld r(false);
    r.prefs().setInt("MusicOn", 0);
    // Loads the scene again so that it starts with the saved music flag off. The sound flag was
    // not saved and comes up on.
    r.w.loadNow("Scene_Runner");
    r.w.step();
    // The panel is still closed at this point, so the search has to include inactive objects.
    SettingManager& settings = *menus().SettingParent->getComponentInChildren<SettingManager>(true);
    menus().OnButtunClick("Setting");
    r.w.step();
    EXPECT_TRUE(GameData::Sound_state);
    EXPECT_FALSE(GameData::Music_state);
    EXPECT_EQ(settings.MusicBtn->sprite, settings.MusicOff);
    settings.SoundButton();
    settings.MusicButton();
    // The fallback values are the opposite of what is expected, so a flag that was never written
    // fails the check.
    EXPECT_EQ(r.prefs().getInt("SoundOn", 1), 0);
    EXPECT_EQ(r.prefs().getInt("MusicOn", 0), 1);
    EXPECT_EQ(settings.SoundBtn->sprite, settings.SoundOff);
    EXPECT_EQ(settings.MusicBtn->sprite, settings.MusicOn);
}

TEST(RunnerCoinLabel, ShowsTheBalancePlusMissionCoins) {
    RunnerWorld r(false);
    r.setCoins(300);
    r.prefs().setInt("AddMissionCoins", 20);
    TotalCoins& coins = *TotalCoins::Static;
    // Switching the object off and on makes the label take up the balance again: 300 + 20 mission
    // coins = 320.
    coins.object().setActive(false);
    coins.object().setActive(true);
    EXPECT_EQ(coins.totalCoins, 320);
    // The subtraction starts from the stored 300, not the shown 320, so balance and label both
    // come to 250.
    coins.SubtractCoins(50);
    EXPECT_EQ(r.coins(), 250);
    EXPECT_EQ(text(coins.TotalCoinstext), "250");
    coins.AddCoins(5);
    EXPECT_EQ(text(coins.TotalCoinstext), "255");
}

// From the menu's run button: the camera, the course and the dog get going, the menu and the
// runner's coin label step aside.
TEST(RunnerMenus, ThePlayButtonStartsTheRunWithTheShownDog) {
    RunnerWorld r(false);
    EXPECT_EQ(GameController::Static->currentGameState, RunnerGameState::Ready);
    r.startRun();
    r.w.step(3);
    EXPECT_EQ(GameController::Static->currentGameState, RunnerGameState::Playing);
    EXPECT_FALSE(up(menus().MainMenuParent));
    EXPECT_FALSE(up(menus().TotalCoinsParent));
    EXPECT_TRUE(up(r.panel().HUD));
    EXPECT_TRUE(r.w.log().contains("GameStart"));
}

// The menus charge the dog's energy as a run does: two seconds of game time cost one.
TEST(RunnerMenus, WaitingInTheMenuCostsEnergyToo) {
    RunnerWorld r(false);
    PlayerInfo& dog = *ShowCurrentPlayer::main->GetCurrentPlayer();
    const float before = dog.GetEnergy();
    // Measured in the world's game time, not in steps; the small tolerance in the loop keeps
    // rounding from adding one more step.
    const double start = r.w->time().time();
    while (r.w->time().time() - start < 10.0 - 1e-6) r.w.step();
    // 10 s at one per 2 s is 5. The tolerance of about one allows for a charge that falls just
    // inside or outside the measured span.
    EXPECT_NEAR(before - dog.GetEnergy(), 5.0f, 1.01f);
    EXPECT_EQ(GameController::Static->currentGameState, RunnerGameState::Ready);
}

// Records the addresses instead of opening them and reports success. The test keeps a shared
// pointer to it, so it can read the list after the menus have used it.
struct Links final : eng::LinkOpener {
    std::vector<std::string> opened;
    bool open(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
};

TEST(RunnerMenus, ReviewAndMoreOpenOnlyStoreAndWebAddresses) {
    auto links = std::make_shared<Links>();
    // The service is provided before the scene loads, so the menus have it from their start.
    RunnerWorld r(false, 1, [&](eng::World& w) { w.provide<eng::LinkOpener>(links); });
    menus().OnButtunClick("Review");
    menus().OnButtunClick("More");
    menus().MoreAppsUrl = "file:///etc/passwd";
    menus().OnButtunClick("More");
    // Three presses but two openings: the file address must not reach the opener. The assertion
    // stops the test here because the entries are indexed next.
    ASSERT_EQ(links->opened.size(), 2u);
    EXPECT_EQ(links->opened[0], "market://details?id=com.petgame.doghouse");
    EXPECT_TRUE(links->opened[1].starts_with("https://"));
    EXPECT_TRUE(r.w.log().contains("Refused to open the address file:///etc/passwd"));
}

// Coming back to a menu screen fades its pictures in from transparent, each up to its own
// opacity, while its texts are there at once; the first showing is as built.
TEST(RunnerMenus, ScreensShownAgainFadeTheirPicturesIn) {
    RunnerWorld r(false);
    eng::Object& main = *menus().MainMenuParent;
    // Taken from the component, so the waits below follow a change of the fade's length.
    const float seconds = main.getComponent<AceUIFadeOutNIn>()->TimeToFadeIN;
    eng::UiButton& play = *main.findChild("ButtonPlayButton")->getComponent<eng::UiButton>();
    eng::UiLabel& caption = *main.findChild("ButtonPlayButton/Caption")->getComponent<eng::UiLabel>();
    EXPECT_FLOAT_EQ(play.color.a, 1);

    openStore(r);
    auto& scrim = *menus().StoreMenuParent->getComponent<eng::UiPanel>();
    // The opacity at the first showing is the reference for the fade on the second one.
    const float scrimAlpha = scrim.color.a;
    ASSERT_LT(scrimAlpha, 1.0f) << "the store's backdrop lets the course show through";
    EXPECT_FLOAT_EQ(scrim.color.a, scrimAlpha) << "not on its first showing";
    menus().OnButtunClick("CloseStore");
    r.w.step();
    EXPECT_LT(play.color.a, 0.1f);
    EXPECT_FLOAT_EQ(caption.color.a, 1);
    r.w.advance(seconds * 0.5);
    // The tolerance covers the step already taken since the screen came back.
    EXPECT_NEAR(play.color.a, 0.5f, 0.1f);
    r.w.advance(seconds * 0.5 + 0.1);
    EXPECT_FLOAT_EQ(play.color.a, 1);

    openStore(r);
    // One step into the fade the backdrop is still below a fifth of its own opacity.
    EXPECT_LT(scrim.color.a, scrimAlpha * 0.2f);
    r.w.advance(seconds + 0.1);
    EXPECT_FLOAT_EQ(scrim.color.a, scrimAlpha) << "back to its own opacity, not opaque";
}

} // namespace
} // namespace game
