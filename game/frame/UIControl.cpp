/*
 * Feeds the top bar from two sources: the save store's change signals while the bar is enabled,
 * and a full read of the stored values at start and at each later enabling. Both routes end in the
 * same three setters, so each label is written in one place. The buttons hold no state of their
 * own: they hand the request to another object's instance, and do nothing more when that object is
 * gone. Only the next-day button decides something first, by looking at the dogs on show.
 */
#include "game/frame/UIControl.hpp"

#include "engine/core/World.hpp"
#include "engine/ui/UiLabel.hpp"
#include "engine/ui/UiProgressBar.hpp"
#include "game/ads/AdsVedio.hpp"
#include "game/dog/FadeIn.hpp"
#include "game/dog/GameIndoorControl.hpp"
#include "game/dog/PLayerBase.hpp"
#include "game/dog/PlayerIndoorManager.hpp"
#include "game/dog/PlayerInfo.hpp"
#include "game/frame/AudioManager.hpp"
#include "game/frame/GameSaveManager.hpp"
#include "game/frame/SceneController.hpp"
#include "game/house/UIShop.hpp"
#include "game/ui/UIPaompt.hpp"

namespace game {

eng::Ref<UIControl> UIControl::instance;

namespace {
void playClick() { AudioManager::PlayButtonClick(); }

void load(const std::string& scene) {
    eng::ifLive(SceneController::instance, [&scene](SceneController& c) { c.LoadingScene(scene); });
}
} // namespace

void UIControl::onCreate() { instance = this; }

// Joined here and left in onDisable, so a hidden bar hears no signals. Before onStart has run,
// started_ is still false and the first read of the store is left to onStart.
void UIControl::onEnable() {
    links_.join(GameSaveManager::CoinChanged, [this](int coin) { ChangeCurrentCoin(coin); });
    links_.join(GameSaveManager::DayChanged, [this](int day) { ChangeCurrentDay(day); });
    links_.join(GameSaveManager::LevelChanged, [this](int level) { ChangeCurrenLevel(level); });
    if (started_) showStored(); // shown again: catch up on what changed while hidden
}

void UIControl::onDisable() { links_.leaveAll(); }

void UIControl::onDestroy() {
    // If another bar has registered itself since, its registration stays.
    if (instance.get() == this) instance = nullptr;
}

void UIControl::onStart() {
    started_ = true;
    showStored();
}

void UIControl::showStored() {
    GameSaveManager* save = Singleton<GameSaveManager>::Instance();
    // Without a save store the labels keep the text they already have.
    if (!save) return;
    ChangeCurrentCoin(save->getCurrentCoin());
    ChangeCurrentDay(save->getCurrentDayNum());
    ChangeCurrenLevel(save->getCurrentLevel());
}

void UIControl::ChangeCurrentCoin(int num) {
    eng::ifLive(_coin_label, [num](eng::UiLabel& l) { l.text = std::to_string(num); });
}

void UIControl::ChangeCurrentDay(int num) {
    eng::ifLive(_daynum_label, [num](eng::UiLabel& l) { l.text = std::to_string(num); });
    // The bar has no signal of its own in this class: its value is read from the store again
    // whenever the day label is set, and does not depend on num.
    eng::ifLive(_expreience, [](eng::UiProgressBar& bar) { bar.value = GameSaveManager::getCurrentExpreience(); });
}

void UIControl::ChangeCurrenLevel(int num) {
    eng::ifLive(_expreiencenum, [num](eng::UiLabel& l) { l.text = std::to_string(num); });
}

void UIControl::ButtonBack() {
    playClick();
    load(sceneback);
}

void UIControl::ButtonLittleGame() {
    playClick();
    load(scene1);
}

void UIControl::OpenArScene() {
    playClick();
    load(scene_ar);
}

void UIControl::ButtonStore() {
    playClick();
    load(scene_store);
}

void UIControl::ButtonCoin() {
    playClick();
    eng::ifLive(AdsVedio::instace, [](AdsVedio& panel) { panel.Show(); });
}

void UIControl::ButtonShop() {
    eng::ifLive(UIShop::instance, [](UIShop& shop) { shop.ButtonShop(); });
}

void UIControl::ButtonNextDay() {
    playClick();
    PlayerIndoorManager* roster = PlayerIndoorManager::instance.get();
    if (!roster) return;
    // The first dog that lacks food or water ends the call, so the day changes only if the whole
    // list passes. Entries without a live dog or info are skipped, and an empty list passes too.
    for (const eng::Ref<PLayerBase>& dog : roster->GetAllVisiblePlayer()) {
        PLayerBase* base = dog.get();
        PlayerInfo* info = base ? base->info.get() : nullptr;
        if (!info) continue;
        // A dog that has eaten but not drunk gives !(false && true), which is true, and is
        // refused.
        if (!(info->IsWater() && info->IsFood())) {
            world().log().info("Next day refused: " + info->PlayerName + " has not both eaten and drunk.");
            eng::ifLive(UIPaompt::instance, [](UIPaompt& p) { p.ShowPaomptBg(); });
            return;
        }
    }
    // Every shown dog has eaten and drunk. Until the night has its own show, a fade passes over
    // the room while the mode controller changes the day.
    world().log().info("Next day: every dog has eaten and drunk.");
    eng::ifLive(FadeIn::Instance, [](FadeIn& fade) {
        // A fade that is still running is not started again; the day change below is called in
        // either case and does not wait for the fade.
        if (fade.Done) fade.StartFadeIn(1);
    });
    eng::ifLive(GameIndoorControl::instance, [](GameIndoorControl& modes) { modes.ChangeDayNight(); });
}

} // namespace game
