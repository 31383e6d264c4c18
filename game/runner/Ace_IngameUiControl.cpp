/*
 * Keeps the HUD in step with the run and switches its menus. While the run is on and time moves,
 * an update refreshes the labels, announces finished missions and a beaten best distance, and
 * packs the power-up rows. ContinueScreen leads either back into the run through OnRespwan or on
 * to the end screen, mostly by way of OnButtonClick. Leaving through an advert passes a follow-up
 * method along, which runs when the advert is over, or at once if there is none to show. Panels,
 * current screen, run state and time scale are separate values that have to change together.
 */
#include "game/runner/Ace_IngameUiControl.hpp"

#include <cmath>
#include <cstdio>

#include "engine/core/World.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/services/AdSdkVideo.hpp"
#include "engine/services/ShareSheet.hpp"
#include "engine/ui/UiLabel.hpp"
#include "engine/ui/UiWidget.hpp"
#include "game/ads/MobileAdsManager.hpp"
#include "game/ads/UIPanelTopAds.hpp"
#include "game/frame/AudioManager.hpp"
#include "game/frame/GameSaveManager.hpp"
#include "game/frame/SceneController.hpp"
#include "game/runner/AceEvents.hpp"
#include "game/runner/GameController.hpp"
#include "game/runner/MainMenuScreens.hpp"
#include "game/runner/PlayerController.hpp"
#include "game/runner/RunnerMissions.hpp"
#include "game/runner/RunnerSoundController.hpp"
#include "game/runner/ShowCurrentPlayer.hpp"
#include "game/runner/TotalCoins.hpp"
#include "game/runner/coinControl.hpp"

namespace game {

eng::Ref<Ace_IngameUiControl> Ace_IngameUiControl::Static;

namespace {
// A reference that is unset or whose object is gone is skipped, so callers need not check their
// panels.
void show(const eng::Ref<eng::Object>& o, bool on) {
    eng::ifLive(o, [on](eng::Object& obj) { obj.setActive(on); });
}
void setScreen(MenuScreens screen) { MainMenuScreens::currentScreen = screen; }
void setRunState(RunnerGameState state) {
    eng::ifLive(GameController::Static, [state](GameController& g) { g.currentGameState = state; });
}
// Without a save manager the balance counts as 0.
int balance() {
    const GameSaveManager* save = Singleton<GameSaveManager>::Instance();
    return save ? save->getCurrentCoin() : 0;
}
} // namespace

// Three digits are a minimum, not a limit: 7 gives "007" and 1234 stays "1234".
std::string Ace_IngameUiControl::CoinsText(int coins) {
    char text[16];
    std::snprintf(text, sizeof text, "%03d", coins);
    return text;
}

// Rounds to the nearest whole unit before padding to six digits, so 1234.6 gives "001235".
std::string Ace_IngameUiControl::DistanceText(float distance) {
    char text[24];
    std::snprintf(text, sizeof text, "%06ld", std::lround(distance));
    return text;
}

// %g drops trailing zeros: 2 gives "x 2" and 1.5 gives "x 1.5".
std::string Ace_IngameUiControl::MultiplierText(float value) {
    char text[24];
    std::snprintf(text, sizeof text, "x %g", static_cast<double>(value));
    return text;
}

std::string Ace_IngameUiControl::ShareText() {
    return "I find a cool Runner Game, the link is market://details?id=" + std::string(kAppPackageId) +
           " . Wish play with you.Come join me! ";
}

void Ace_IngameUiControl::onCreate() {
    Static = this;
    // The banners are hidden by timers that look methods up by name, so these names must match the
    // strings given to invoke and cancelInvoke.
    bind("HideMission", &Ace_IngameUiControl::HideMission);
    bind("HidePowerUps", &Ace_IngameUiControl::HidePowerUps);
    bind("HideHighestScore", &Ace_IngameUiControl::HideHighestScore);
    if (eng::AdSdkVideo* video = world().service<eng::AdSdkVideo>()) video->addListener(*this);
}

void Ace_IngameUiControl::onEnable() {
    // This flag and isGameEnd are static and outlive the scene, so a replay would otherwise start
    // with the values of the last run.
    coinControl::isONMagetPower = false;
    for (eng::Object* o : world().findAllWithTag("Coin"))
        if (auto* coin = o->getComponent<coinControl>()) coin->resetSize();
    isGameEnd = false;
}

void Ace_IngameUiControl::onStart() {
    // The rows are listed top first, in the same order as in stackIndicators. Their places are
    // read here, before stacking begins to move them.
    const eng::Ref<eng::Object>* rows[] = {&magnetIndicator, &multiplierIndicator, &playerInFlyIndicator,
                                           &playerInJumpIndicator};
    for (std::size_t i = 0; i < indicatorSlots_.size(); ++i)
        if (eng::Object* o = rows[i]->get())
            if (auto* w = o->getComponent<eng::UiWidget>()) indicatorSlots_[i] = w->position();
    // The best distance is read once, so a new best saved during the run does not shift the mark
    // it is compared with.
    bestAtStart_ = world().prefs().getFloat("BestDistance", 0);
    multiplierValue = static_cast<float>(storedIngameValue(world().prefs(), "MultiplierCount_Ingame"));
    continueCoins = 500;
}

void Ace_IngameUiControl::onDestroy() {
    if (eng::AdSdkVideo* video = world().service<eng::AdSdkVideo>()) video->removeListener(*this);
    if (interstitialToken_)
        eng::ifLive(MobileAdsManager::Instance,
                    [this](MobileAdsManager& a) { a.InterstitialClosed.remove(interstitialToken_); });
    // Cleared only if it still points here, since a newer instance may have taken the reference
    // over.
    if (Static == this) Static = nullptr;
}

void Ace_IngameUiControl::onUpdate() {
    // The HUD freezes behind the continue offer, which sets isGameEnd, and behind the pause menu,
    // which sets the time scale to 0.
    if (isGameEnd || world().time().timeScale() == 0) return;
    missionBanner();
    eng::setText(coinsCountText, CoinsText(inGameCoinCount));
    eng::setText(multiplierCountText, MultiplierText(multiplierValue));
    if (ShowCurrentPlayer* players = ShowCurrentPlayer::main.get())
        if (PlayerController* pc = players->PC.get()) inGameDistance = pc->transform().position().z;
    eng::setText(distanceCountText, DistanceText(inGameDistance));
    // Passing the best distance is announced once a run.
    if (!bestBeaten_ && bestAtStart_ > 0 && inGameDistance > bestAtStart_) {
        bestBeaten_ = true;
        ShowHighestIndicatorAnim();
    }
    stackIndicators();
}

// The running power-ups line up from the top, with no gaps for the ones not running.
void Ace_IngameUiControl::stackIndicators() {
    std::size_t slot = 0;
    for (const eng::Ref<eng::Object>* row :
         {&magnetIndicator, &multiplierIndicator, &playerInFlyIndicator, &playerInJumpIndicator}) {
        eng::Object* o = row->get();
        // An inactive row does not use up a slot. With the magnet off and the multiplier and fly
        // rows on, those two take slots 0 and 1.
        if (!o || !o->activeSelf()) continue;
        if (auto* w = o->getComponent<eng::UiWidget>()) w->setPosition(indicatorSlots_[slot]);
        ++slot;
    }
}

// ---- banners

void Ace_IngameUiControl::missionBanner() {
    eng::Prefs& prefs = world().prefs();
    for (const RunnerMission& m : kRunnerMissions) {
        // A mission is due when its counter has run down to 0 or below and its flag is 1. Setting
        // the flag to 2 below keeps it from being announced again.
        if (prefs.getInt(m.counter, 0) > 0 || prefs.getInt(m.flag, 0) != 1) continue;
        eng::setText(missionCompletedText, std::string(m.completed));
        show(moveIndicatorAnim, true); // "NewPosition": the banner slides in
        // Drops a hide still pending from an earlier banner, which would cut this one short. The
        // other two banners restart their timers in the same way.
        cancelInvoke("HideMission");
        invoke("HideMission", 4);
        prefs.setInt(m.flag, 2);
        // One mission per update; another that is due waits for the next one.
        return;
    }
}

void Ace_IngameUiControl::HideMission() { show(moveIndicatorAnim, false); }

void Ace_IngameUiControl::ShowPowerIndicatorAnim() {
    world().log().info("ShowPowerIndicatorAnim");
    show(powerIndicatorAnim, true);
    cancelInvoke("HidePowerUps");
    invoke("HidePowerUps", 3);
}

// The text is set first, then the overload without arguments shows the banner and starts its
// three-second timer.
void Ace_IngameUiControl::ShowPowerIndicatorAnim(const std::string& text) {
    eng::setText(powerUpIndicatorText, text);
    ShowPowerIndicatorAnim();
}

void Ace_IngameUiControl::HidePowerUps() { show(powerIndicatorAnim, false); }

void Ace_IngameUiControl::ShowHighestIndicatorAnim() {
    show(highestScoreAnim, true);
    eng::setText(highestScoreText, std::to_string(std::lround(world().prefs().getFloat("BestDistance", 0))));
    cancelInvoke("HideHighestScore");
    invoke("HideHighestScore", 3);
}

void Ace_IngameUiControl::HideHighestScore() { show(highestScoreAnim, false); }

void Ace_IngameUiControl::UpdateProjectileCountText(int value) {
    eng::setText(ProjectileCountText, std::to_string(value));
}

// ---- the run's end

void Ace_IngameUiControl::ContinueScreen() {
    // Stops onUpdate, so the HUD values stay as they were at the death until OnRespwan clears the
    // flag.
    isGameEnd = true;
    runnerSound("GameOver");
    AceEvents::CheckIfVideoAvailable.raise();
    show(continueScreen, true);
    show(HUD, false);
    setScreen(MenuScreens::ContinueScreen);
    ++countinueCount;
}

void Ace_IngameUiControl::GameEnd() {
    show(GameEndMenuParent, true);
    show(HUD, false);
    show(continueScreen, false);
    setScreen(MenuScreens::GameEndMenu);
}

// Undoes ContinueScreen: the player is put back first, then the offer closes, HUD updates resume
// and the HUD returns.
void Ace_IngameUiControl::OnRespwan() {
    AudioManager::ResumeMusic();
    if (eng::Object* dog = world().findWithTag("Player"))
        if (auto* pc = dog->getComponent<PlayerController>()) pc->RespwanPlayer();
    show(continueScreen, false);
    isGameEnd = false;
    show(HUD, true);
    setScreen(MenuScreens::HudMenu);
}

// ---- buttons

void Ace_IngameUiControl::OnButtonClick(const std::string& ButtonName) {
    eng::Time& time = world().time();
    if (ButtonName == "Pause") {
        // A time scale of 0 also halts onUpdate here. Both ways out of the pause menu, NoGiveUp
        // and GiveUp, must set it back to 1.
        time.setTimeScale(0);
        show(HUD, false);
        show(PausePanelParent, true);
        setScreen(MenuScreens::PauseMenu);
        setRunState(RunnerGameState::Pause);
    } else if (ButtonName == "NoGiveUp") {
        time.setTimeScale(1);
        show(PausePanelParent, false);
        show(HUD, true);
        setScreen(MenuScreens::HudMenu);
        setRunState(RunnerGameState::Playing);
    } else if (ButtonName == "GiveUp") {
        time.setTimeScale(1);
        setRunState(RunnerGameState::GameOver);
        show(PausePanelParent, false);
        show(GameEndMenuParent, true);
        show(HUD, false);
        setScreen(MenuScreens::GameEndMenu);
    } else if (ButtonName == "CoinsContinues") {
        // A balance equal to the price is enough. The check comes before Spend, so a refused
        // player loses nothing and sees the panel for too few coins.
        if (balance() - GameData::Coin_relive < 0) {
            show(continueScreen, false);
            show(unSufficentCoins, true);
            setScreen(MenuScreens::UnSufficentCoisGameOver);
            return;
        }
        TotalCoins::Spend(GameData::Coin_relive);
        OnRespwan();
        eng::ifLive(UIPanelTopAds::instance, [](UIPanelTopAds& b) { b.ShowBanner(); });
        isShowAds = true;
        return;
    } else if (ButtonName == "VideoContinue") {
        // With no listener joined to showVideo the offer stays up and isGameEnd stays set.
        if (AceEvents::showVideo.size() > 0) {
            isGameEnd = false;
            AceEvents::showVideo.raise();
        }
        isShowAds = true;
        return;
    } else if (ButtonName == "CloseContinuePanel") {
        show(continueScreen, false);
        show(GameEndMenuParent, true);
        setScreen(MenuScreens::GameEndMenu);
    } else if (ButtonName == "NoCoinsGameOver") {
        showAdvertThen(videoAdForGameOver, &Ace_IngameUiControl::GameOverAfterAd);
        return;
    } else if (ButtonName == "Home") {
        showAdvertThen(videoAdShowing, &Ace_IngameUiControl::HomeAfterAd);
        return;
    } else if (ButtonName == "PlayAgain") {
        runnerSound("Click");
        time.setTimeScale(1);
        // Set before loading begins, so the flag is already there when the scene comes up again.
        GameData::PlayAgain = true;
        world().loadSceneAsync(world().activeSceneName());
        return;
    } else if (ButtonName == "Share") {
        share();
        return;
    } else {
        return;
    }
    runnerSound("Click");
}

// Chooses the advert, then makes sure `then` follows it. With both kinds ready, the coin toss
// gives each an even chance; with one kind ready, that one is shown whatever the toss; with
// neither, or without an ads manager, `then` runs straight away.
void Ace_IngameUiControl::showAdvertThen(bool& videoFlag, void (Ace_IngameUiControl::*then)()) {
    MobileAdsManager* ads = MobileAdsManager::Instance.get();
    eng::AdSdkVideo* video = world().service<eng::AdSdkVideo>();
    const bool coin = world().random().range(0, 2) == 0;
    auto interstitial = [&] {
        // A handler left from an earlier press is removed first, or one closing would run two
        // follow-ups.
        if (interstitialToken_) ads->InterstitialClosed.remove(interstitialToken_);
        interstitialToken_ = ads->InterstitialClosed.add([this, then] {
            eng::ifLive(MobileAdsManager::Instance,
                        [this](MobileAdsManager& a) { a.InterstitialClosed.remove(interstitialToken_); });
            interstitialToken_ = 0;
            (this->*then)();
        });
        ads->ShowInterstitial();
    };
    if (ads && ads->IsInterstitialReady() && coin) {
        interstitial();
    } else if (ads && video && ads->IsVideoReady()) {
        // The flag is raised before the video starts, because OnVideoAdFinished ignores a report
        // when neither flag is set. Which flag it is decides between going home and the end
        // screen.
        videoFlag = true;
        video->show(kGameOverVideo);
    } else if (ads && ads->IsInterstitialReady()) {
        interstitial();
    } else {
        (this->*then)();
    }
}

// Closes both panels about missing coins, whichever of them was up, and opens the end screen with
// time running.
void Ace_IngameUiControl::GameOverAfterAd() {
    world().time().setTimeScale(1);
    setRunState(RunnerGameState::GameOver);
    show(UnSufficentCoisGameOverParent, false);
    show(unSufficentCoins, false);
    show(GameEndMenuParent, true);
    setScreen(MenuScreens::GameEndMenu);
    runnerSound("Click");
}

void Ace_IngameUiControl::HomeAfterAd() {
    runnerSound("Click");
    world().time().setTimeScale(1);
    // ifLive returns false when there is no scene controller, and the world then loads the scene
    // directly.
    if (!eng::ifLive(SceneController::instance, [](SceneController& s) { s.LoadingScene("Scene_LivingRoom"); }))
        world().loadScene("Scene_LivingRoom");
}

void Ace_IngameUiControl::OnVideoAdFinished(const std::string& placementId, eng::AdShowResult showResult) {
    // Only the video this screen showed is its business.
    if (placementId != kGameOverVideo || (!videoAdShowing && !videoAdForGameOver)) return;
    // A failed video is logged but still leads on, so the player is not left stuck on the menu.
    if (showResult == eng::AdShowResult::Failed) world().log().info("The ad did not finish due to an error.");
    const bool home = videoAdShowing, gameOver = videoAdForGameOver;
    // The flags are copied and cleared before the follow-up runs, so a repeated report for the
    // same video is dropped.
    videoAdShowing = videoAdForGameOver = false;
    if (home) HomeAfterAd();
    if (gameOver) GameOverAfterAd();
}

void Ace_IngameUiControl::share() {
    const std::string text = ShareText();
    eng::ShareSheet* sheet = world().service<eng::ShareSheet>();
    // Without a share sheet, or when it reports failure, the text goes to the log instead.
    if (!sheet || !sheet->share("Share to Friends", text, "Share via...")) world().log().info("Share: " + text);
}

} // namespace game
