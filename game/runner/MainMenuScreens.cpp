/*
 * Runs the menus around a run: it shows and hides panels, keeps currentScreen in step with them
 * for the back key, and hands the in-run buttons to the HUD. A run starts from the play button
 * through GameStart or, when GameData::PlayAgain is set as the scene starts, through PlayAgainGo
 * and ReadyGo; both ways meet in startRun. Coins are spent here on continuing a run and on the
 * second world, each time after a look at the balance. The purchase is kept in the prefs, the
 * chosen world in GameData.
 */
#include "game/runner/MainMenuScreens.hpp"

#include <charconv>

#include "engine/core/World.hpp"
#include "engine/services/LinkOpener.hpp"
#include "engine/services/ShareSheet.hpp"
#include "engine/ui/UiLabel.hpp"
#include "game/runner/Ace_IngameUiControl.hpp"
#include "game/runner/GameController.hpp"
#include "game/runner/PlayerController.hpp"
#include "game/runner/RunnerMissions.hpp"
#include "game/runner/RunnerSoundController.hpp"
#include "game/runner/ShowCurrentPlayer.hpp"
#include "game/runner/TotalCoins.hpp"

namespace game {

eng::Ref<MainMenuScreens> MainMenuScreens::Static;

namespace {
void show(const eng::Ref<eng::Object>& o, bool on) {
    eng::ifLive(o, [on](eng::Object& obj) { obj.setActive(on); });
}
void setRunState(RunnerGameState state) {
    // Does nothing when no run controller is live.
    eng::ifLive(GameController::Static, [state](GameController& g) { g.currentGameState = state; });
}
void hud(const std::string& button) {
    eng::ifLive(Ace_IngameUiControl::Static, [&](Ace_IngameUiControl& h) { h.OnButtonClick(button); });
}
} // namespace

void MainMenuScreens::onCreate() {
    Static = this;
    bind("ShowHud", &MainMenuScreens::ShowHud);
    bind("PlayAgainGo", &MainMenuScreens::PlayAgainGo);
}

void MainMenuScreens::onDestroy() {
    // Leaves a newer menu registered if one has already taken over.
    if (Static == this) Static = nullptr;
}

void MainMenuScreens::onStart() {
    world().time().setTimeScale(1);
    currentScreen = MenuScreens::MainMenu;
    show(MainMenuParent, true);
    if (GameData::PlayAgain) invoke("PlayAgainGo", 0.5f);
}

void MainMenuScreens::PlayAgainGo() {
    // The flag outlives the scene, so it is cleared here; left up, it would start a run by itself
    // the next time the menu opens.
    GameData::PlayAgain = false;
    ReadyGo();
}

void MainMenuScreens::showMainMenu() {
    // These are the panels that give way to the main menu. A new panel that closes through this
    // method has to join the list, or it stays up over the menu.
    for (const auto* p : {&UnSufficentCoinsMenuParent, &StoreMenuParent, &missionsParent, &SettingParent, &ExitParent,
                          &PlayerSelectParent, &UnSufficentCoinsForPlayerSelect, &WorldSelectParent})
        show(*p, false);
    show(MainMenuParent, true);
    show(PlayersParent, true);
    currentScreen = MenuScreens::MainMenu;
}

void MainMenuScreens::onUpdate() {
    if (!world().input().keyDown(eng::Key::Escape)) return;
    // The range test further down goes by number, so reordering MenuScreens changes which screens
    // the back key closes.
    const int screen = static_cast<int>(currentScreen);
    // The Pets button opens the roster without changing currentScreen, so only the panel itself
    // tells the two apart. This case has to be tested before the plain main menu, or the back key
    // would bring up the exit panel over the roster.
    const bool rosterUp = PlayerSelectParent && PlayerSelectParent->activeSelf();
    if (currentScreen == MenuScreens::MainMenu && rosterUp) {
        showMainMenu();
    } else if (currentScreen == MenuScreens::MainMenu) {
        show(ExitParent, true);
        show(MainMenuParent, false);
        currentScreen = MenuScreens::ExitPanel;
    } else if ((screen >= 1 && screen <= 5) || currentScreen == MenuScreens::WorldSelectPanel) {
        showMainMenu();
    } else if (currentScreen == MenuScreens::PauseMenu) {
        hud("NoGiveUp");
    } else if (currentScreen == MenuScreens::HudMenu) {
        hud("Pause"); // the device's back button pauses a run
    }
}

// ---- starting a run

void MainMenuScreens::startRun() {
    show(MainMenuParent, false);
    show(TotalCoinsParent, false);
    show(PlayersParent, true);
    SetUpRunnerMissions(world().prefs());
    // PC is copied after StartRun, so it is the controller as that call leaves it. With nobody on
    // show, PC keeps its old value.
    eng::ifLive(ShowCurrentPlayer::main, [this](ShowCurrentPlayer& s) {
        s.StartRun();
        PC = s.PC;
    });
    // ShowHud looks at this when its delay is over; on any other screen the HUD would stay hidden.
    currentScreen = MenuScreens::HudMenu;
    show(TutorialsParent, true);
}

void MainMenuScreens::GameStart() {
    setRunState(RunnerGameState::Ready);
    world().log().info("currentPlayer = " + std::to_string(GameData::CurrentScenePlayer));
    startRun();
}

void MainMenuScreens::ReadyGo() {
    show(CurvedController, true);
    startRun();
    // Hidden for the first second of a run that starts this way, until ShowHud brings it back.
    show(HudMenuParent, false);
    invoke("ShowHud", 1);
}

void MainMenuScreens::ShowHud() {
    // The tutorial keeps the HUD hidden until the swipes are learnt.
    if (currentScreen == MenuScreens::HudMenu) show(HudMenuParent, true);
}

void MainMenuScreens::OnRespwan() {
    eng::ifLive(Ace_IngameUiControl::Static, [](Ace_IngameUiControl& h) { h.OnRespwan(); });
}

// ---- buttons

void MainMenuScreens::OnButtunClick(const std::string& ButtonName) {
    // Branches that clear this make no click here. A name that matches no button returns before
    // the sound is reached.
    bool click = true;
    if (ButtonName == "PlayButton") {
        GameStart();
    } else if (ButtonName == "Pets") {
        setRunState(RunnerGameState::SelectPlayer);
        show(PlayerSelectParent, true);
        show(MainMenuParent, false);
        show(PlayersParent, false);
    } else if (ButtonName == "Store") {
        show(StoreMenuParent, true);
        show(MainMenuParent, false);
        currentScreen = MenuScreens::StoreMenu;
    } else if (ButtonName == "Mission") {
        showMissions();
        show(missionsParent, true);
        show(MainMenuParent, false);
        currentScreen = MenuScreens::Missions;
    } else if (ButtonName == "Setting") {
        show(SettingParent, true);
        currentScreen = MenuScreens::SettingPanel;
    } else if (ButtonName == "World") {
        currentScreen = MenuScreens::WorldSelectPanel;
        show(WorldSelectParent, true);
        show(MainMenuParent, false);
        if (world().prefs().getInt("isWorld1Purchased", 0) == 1) show(WorldBuyButton, false);
        click = false;
    } else if (ButtonName == "CloseWorldSelectPanel") {
        showMainMenu();
        click = false;
    } else if (ButtonName == "Exit") {
        show(ExitParent, true);
        show(MainMenuParent, false);
        currentScreen = MenuScreens::ExitPanel;
    } else if (ButtonName == "ExitGame") {
        world().quit();
        click = false;
    } else if (ButtonName == "CloseExit" || ButtonName == "CloseSetting") {
        // Closes just the one panel, where showMainMenu would close the whole set.
        show(ButtonName == "CloseExit" ? ExitParent : SettingParent, false);
        show(MainMenuParent, true);
        currentScreen = MenuScreens::MainMenu;
    } else if (ButtonName == "CloseStore" || ButtonName == "CloseMission" ||
               ButtonName == "CloseUnSufficentCoinsPanel" || ButtonName == "CloseUnSufficentCoinsPlayerselectPanel") {
        showMainMenu();
    } else if (ButtonName == "Review") {
        openLink("market://details?id=" + std::string(kAppPackageId));
    } else if (ButtonName == "More") {
        openLink(MoreAppsUrl);
    } else if (ButtonName == "Share") {
        share();
        click = false;
    } else if (ButtonName == "Pause" || ButtonName == "NoGiveUp" || ButtonName == "GiveUp" ||
               ButtonName == "PlayAgain" || ButtonName == "VideoContinue" || ButtonName == "CloseContinuePanel") {
        hud(ButtonName); // the in-run actions are the HUD's; it plays their sounds
        click = false;
    } else if (ButtonName == "CoinsContinues") {
        // A balance that exactly covers the price is enough: at a price of 50, 50 coins continue
        // the run and 49 bring the notice.
        if (TotalCoins::Balance() - GameData::Coin_relive < 0) {
            hud(ButtonName); // the not-enough-coins notice
        } else {
            TotalCoins::Spend(GameData::Coin_relive);
            OnRespwan();
        }
        click = false;
    } else if (ButtonName == "NoCoinsGameOver") {
        world().time().setTimeScale(1);
        setRunState(RunnerGameState::GameOver);
        show(UnSufficentCoisGameOverParent, false);
        show(GameEndMenuParent, true);
        currentScreen = MenuScreens::GameEndMenu;
    } else if (ButtonName == "Home") {
        // Loading the same scene again brings back its opening menu, while the choices in GameData
        // carry over.
        world().loadScene(world().activeSceneName());
    } else {
        return;
    }
    if (click) runnerSound("Click");
}

void MainMenuScreens::showMissions() {
    eng::Prefs& prefs = world().prefs();
    // Done before the counters are read, so the lines show what this call leaves in the prefs.
    SetUpRunnerMissions(prefs);
    std::size_t line = 0;
    for (const RunnerMission& m : kRunnerMissions) {
        // With more missions than labels, the rest are not shown.
        if (line >= missionLines.size()) break;
        // Moves on even when the label is gone, so the missions after it keep their own lines.
        const std::size_t i = line++;
        const int left = prefs.getInt(m.counter, 0);
        // Either the flag or a used-up count will do: 3 left reads "3 to go", 0 or -1 reads
        // "Done". A counter that was never stored reads as 0 and so counts as done.
        const bool done = prefs.getInt(m.flag, 0) == 2 || left <= 0;
        eng::ifLive(missionLines[i],
                    [&](eng::UiLabel& l) { l.text = done ? "Done" : std::to_string(left) + " to go"; });
    }
}

std::string MainMenuScreens::ShareText() {
    return "I find a cool Runner Gameo, the link is market://details?id=" + std::string(kAppPackageId) +
           " . Wish play with you.Come join me! ";
}

void MainMenuScreens::share() {
    const std::string text = ShareText();
    eng::ShareSheet* sheet = world().service<eng::ShareSheet>();
    // With no share sheet, or when it reports failure, the text goes to the log instead.
    if (!sheet || !sheet->share("Share to Friends", text, "Share via...")) world().log().info("Share: " + text);
}

void MainMenuScreens::openLink(const std::string& url) {
    // The review and more-apps buttons both come through here; a refused address never reaches the
    // LinkOpener.
    if (!eng::isOpenableLink(url)) {
        world().log().warning("Refused to open the address " + url);
        return;
    }
    world().log().info("Opening " + url);
    if (auto* links = world().service<eng::LinkOpener>()) links->open(url);
}

// ---- worlds

void MainMenuScreens::SelectWorld(const std::string& num) {
    // Remembered so the road is laid again only on a real change. Picking the current world or a
    // locked one just closes the panel.
    const int before = GameData::CurrentStartWorld;
    // The first digit tested wins, so a name holding both, such as "12", picks start world 0. A
    // name with neither leaves the choice as it was.
    if (num.find('1') != std::string::npos) {
        GameData::CurrentStartWorld = 0;
        world().log().info("mountain");
    } else if (num.find('2') != std::string::npos && world().prefs().getInt("isWorld1Purchased", 0) == 1) {
        // Button names count from 1 and CurrentStartWorld from 0, so "2" means start world 1, the
        // one isWorld1Purchased unlocks.
        GameData::CurrentStartWorld = 1;
        world().log().info("subway");
    }
    // The road behind the menu becomes the chosen one.
    if (GameData::CurrentStartWorld != before)
        eng::ifLive(GameController::Static, [](GameController& g) { g.LayStartRoad(); });
    showMainMenu();
}

void MainMenuScreens::BuyLockWorld(const std::string& pricestr) {
    int price = 0;
    // The whole text has to be a number: from_chars skips no spaces, and the end test turns down
    // leftovers. "500" passes, while "500 ", "5x" and an empty text are refused, as is a number
    // too big for an int.
    const auto [end, ec] = std::from_chars(pricestr.data(), pricestr.data() + pricestr.size(), price);
    if (ec != std::errc() || end != pricestr.data() + pricestr.size() || price < 0) {
        world().log().warning("A world's price is not a number: " + pricestr);
        return;
    }
    // What the player has now, not what the label showed when the menu opened.
    if (TotalCoins::Balance() < price) {
        show(UnSufficentCoinsMenuParent, true);
        show(WorldSelectParent, false);
        currentScreen = MenuScreens::UnSufficentCoinsMenu;
        return;
    }
    // SelectWorld reads this same key, so the world can be picked at once. Buying does not select
    // it.
    world().prefs().setInt("isWorld1Purchased", 1);
    TotalCoins::Spend(price);
    show(WorldBuyButton, false);
}

} // namespace game
