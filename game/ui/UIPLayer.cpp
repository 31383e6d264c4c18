/*
 * Fills the dog panel from the current dog's profile and the saved stock, and turns its buttons
 * into mode changes, scene loads and the info card. The dog is looked up afresh through
 * currentProfile on each refresh or press instead of being stored, so a change of dog needs no
 * bookkeeping here. Stock, stat and energy events all lead to ChangeUIItem while the panel is
 * enabled. The info card grows in, is filled by fillInfo and shrinks away again; its reward is
 * recomputed and paid in ButtonGetRewardCoin, which then redraws the card.
 */
#include "game/ui/UIPLayer.hpp"

#include <cmath>

#include "engine/core/World.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/UiDragItem.hpp"
#include "engine/ui/UiImage.hpp"
#include "engine/ui/UiLabel.hpp"
#include "engine/ui/UiProgressBar.hpp"
#include "game/content/GameTexts.hpp"
#include "game/dog/GameIndoorControl.hpp"
#include "game/dog/PLayerBase.hpp"
#include "game/dog/PlayerIndoorManager.hpp"
#include "game/dog/PlayerInfo.hpp"
#include "game/frame/AudioManager.hpp"
#include "game/frame/GameSaveManager.hpp"
#include "game/frame/SceneController.hpp"
#include "game/house/UIReplaceFurintureDogHouse.hpp"
#include "game/ui/UIGuide.hpp"
#include "game/ui/UIPaompt.hpp"

namespace game {

eng::Ref<UIPLayer> UIPLayer::instance;

namespace {
// Null when there is no roster, no current dog or no profile on it, so each caller has to test the
// result.
PlayerInfo* currentProfile() {
    PlayerIndoorManager* roster = PlayerIndoorManager::instance.get();
    PLayerBase* dog = roster ? roster->GetCurrentPlayer() : nullptr;
    return dog ? dog->info.get() : nullptr;
}

// Any missing link, be it the root, the child or the component, gives null. Callers test for that,
// so a layout lacking one label still gets its other parts filled.
template <class T>
T* part(eng::Object* root, std::string_view path) {
    eng::Object* o = root ? root->findChild(path) : nullptr;
    return o ? o->getComponentInChildren<T>(true) : nullptr;
}

void setShown(eng::Object* o, bool on) {
    if (o && o->activeSelf() != on) o->setActive(on);
}

void withControl(void (GameIndoorControl::*change)()) {
    eng::ifLive(GameIndoorControl::instance, [change](GameIndoorControl& c) { (c.*change)(); });
}

// A stock tool: its count, whether it drags and its tick.
void showStock(eng::Object* tool, int stock, bool draggable, bool done) {
    if (!tool) return;
    if (auto* num = part<eng::UiLabel>(tool, "Num")) num->text = std::to_string(stock);
    if (auto* drag = part<eng::UiDragItem>(tool, "Sprite")) drag->interactable = draggable;
    setShown(tool->findChild("Right"), done);
}
} // namespace

// Truncation comes once, after the sum: four stats of 33 give 6.6 each, 26.4 together and 26
// coins, where cutting each part first would give 24. Four stats of 100 give 80.
int UIPLayer::RewardCoins(float happy, float clean, float agility, float power) {
    const double sum = static_cast<double>(happy) / 100 * 20 + static_cast<double>(clean) / 100 * 20 +
                       static_cast<double>(agility) / 100 * 20 + static_cast<double>(power) / 100 * 20;
    return static_cast<int>(std::trunc(sum));
}

void UIPLayer::onCreate() { instance = this; }

void UIPLayer::onDestroy() {
    if (instance.get() == this) instance = nullptr;
}

// Events sent while the panel was disabled were not heard, so the name and the tools are read
// again on every enable.
void UIPLayer::onEnable() {
    links_.join(GameSaveManager::StockChanged, [this] { ChangeUIItem(); });
    // The profile that changed is ignored: ChangeUIItem reads the current dog, so news of another
    // dog merely redraws the same values.
    links_.join(PlayerInfo::StatsChanged, [this](PlayerInfo&) { ChangeUIItem(); });
    links_.join(PlayerInfo::EnergyChanged, [this](PlayerInfo&) { ChangeUIItem(); });
    ShowPlayerName();
    ChangeUIItem();
}

void UIPLayer::onDisable() { links_.leaveAll(); }

void UIPLayer::ShowPlayerName() {
    PlayerInfo* dog = currentProfile();
    if (!dog) return;
    // PlayerName is a key into the game texts, not the text to display; the info card also uses it
    // as the portrait's sprite name.
    eng::ifLive(_label_name, [&](eng::UiLabel& l) { l.text = GameTexts::text(world(), dog->PlayerName); });
}

void UIPLayer::ChangeUIItem() {
    PlayerInfo* dog = currentProfile();
    if (!dog) return;
    eng::ifLive(energy, [dog](eng::UiProgressBar& bar) {
        // Guards the division: 30 of a default 60 gives 0.5, and a default of 0 gives an empty
        // bar.
        bar.value = dog->defaultenergy > 0 ? dog->Energy() / dog->defaultenergy : 0;
    });
    GameSaveManager* save = Singleton<GameSaveManager>::Instance();
    const int eat = save ? save->getCurrentEat() : 0;
    const int water = save ? save->getCurrentWater() : 0;
    // Food can be dragged once until IsFood clears. A stock of 3 with IsFood set still shows 3,
    // but the tool is locked and ticked.
    showStock(Item_SpriteB.get(), eat, eat > 0 && !dog->IsFood(), dog->IsFood());
    // Water may be poured again whenever there is any, drunk today or not.
    showStock(Item_SpriteC.get(), water, water > 0, dog->IsWater());
}

void UIPLayer::ButtonBack() {
    AudioManager::PlayButtonClick();
    withControl(&GameIndoorControl::SetGameToMapModel);
}

void UIPLayer::ButtonColor() {
    AudioManager::PlayButtonClick();
    eng::ifLive(UIReplaceFurintureDogHouse::instance, [](UIReplaceFurintureDogHouse& p) { p.ShowPanel(); });
}

void UIPLayer::ButtonGame() {
    AudioManager::PlayButtonClick();
    eng::ifLive(_game_obj, [](eng::Object& o) { o.setActive(!o.activeSelf()); });
    eng::ifLive(UIGuide::instance, [](UIGuide& g) { g.ShowGuide4(); });
}

// Plays the click itself, so the buttons that start with this gate must not play it again. They
// use the result just as a yes or no.
PlayerInfo* UIPLayer::dogWithEnergy() {
    AudioManager::PlayButtonClick();
    PlayerInfo* dog = currentProfile();
    if (!dog) return nullptr;
    if (dog->Energy() <= 0) {
        eng::ifLive(UIPaompt::instance, [](UIPaompt& p) { p.ShowPromptAlerm(1); });
        return nullptr;
    }
    return dog;
}

void UIPLayer::ButtonGameA() {
    if (!dogWithEnergy()) return;
    AudioManager::ResumeMusic();
    withControl(&GameIndoorControl::SetGameSelectPlayerModelToPlayerMoveModel);
}

void UIPLayer::ButtonGameB() {
    if (!dogWithEnergy()) return;
    AudioManager::ResumeMusic();
    SceneController::Load(sceneback);
}

void UIPLayer::ButtonGameC() {
    if (!dogWithEnergy()) return;
    withControl(&GameIndoorControl::SetGameSelectPlayerModelToWashRoomModel);
}

void UIPLayer::ButtonGameD() {
    if (!dogWithEnergy()) return;
    AudioManager::ResumeMusic();
    SceneController::Load(sceneRunner);
}

// Talking skips the energy gate, so a dog with no energy can still be taken there; that is why the
// click is played here directly.
void UIPLayer::ButtonGameE() {
    AudioManager::PlayButtonClick();
    withControl(&GameIndoorControl::SetGameSelectPlayerModelToVoiceModel);
}

void UIPLayer::ShowInfo() {
    AudioManager::PlayButtonClick();
    eng::Object* info = PanelInfo.get();
    if (!info) return;
    info->setActive(true);
    if (eng::Object* panel = info->findChild("Panel")) {
        // The scale has to be zero before the tween starts, or the card would begin at the size
        // its last use left it. InitInfo then fills it a second time when the growth ends, picking
        // up changes made in that half second.
        panel->transform().localScale = eng::Vec3(0);
        eng::tween::scaleTo(*panel, eng::Vec3(1), kInfoSeconds, {.onComplete = [self = eng::Ref<UIPLayer>(this)] {
            eng::ifLive(self, [](UIPLayer& p) { p.InitInfo(); });
        }});
    }
    // Filled at once too, so the card never grows in with another dog's numbers.
    fillInfo(false);
}

void UIPLayer::InitInfo() { fillInfo(true); }

void UIPLayer::fillInfo(bool withSound) {
    if (withSound) AudioManager::PlayButtonClick();
    PlayerInfo* dog = currentProfile();
    eng::Object* info = PanelInfo.get();
    if (!dog || !info) return;
    const float happy = dog->Happy(), clean = dog->Clean(), agility = dog->Agility(), power = dog->Power();
    // The day itself counts: day 4 hides the reward block and day 5 shows it.
    const bool reward = dog->Day() >= kRewardDay;
    eng::ifLive(rewardcoin, [&](eng::Object& block) {
        setShown(&block, reward);
        if (!reward) return;
        rewardcoinnum = RewardCoins(happy, clean, agility, power);
        if (auto* num = part<eng::UiLabel>(&block, "CoinNum")) num->text = std::to_string(rewardcoinnum);
    });
    eng::Object* panel = info->findChild("Panel");
    if (!panel) return;
    if (auto* title = part<eng::UiLabel>(panel, "Title")) title->text = GameTexts::text(world(), dog->PlayerName);
    // The description has its own text key, the name's key with _D added.
    if (auto* about = part<eng::UiLabel>(panel, "TitleContext"))
        about->text = GameTexts::text(world(), dog->PlayerName + "_D");
    if (auto* day = part<eng::UiLabel>(panel, "Day"))
        day->text = std::to_string(dog->Day()) + " " + GameTexts::text(world(), "Day");
    if (auto* portrait = part<eng::UiImage>(panel, "TitleSprite")) portrait->sprite = dog->PlayerName;
    // The order here is tied to the layout: happy fills the bar named 1, clean 2, agility 3 and
    // power 4. A stat of 75 becomes a bar value of 0.75.
    const float stats[] = {happy, clean, agility, power};
    for (int i = 0; i < 4; ++i)
        if (auto* bar = part<eng::UiProgressBar>(panel, std::to_string(i + 1))) bar->value = stats[i] / 100;
}

void UIPLayer::HideInfo() {
    AudioManager::PlayButtonClick();
    eng::Object* info = PanelInfo.get();
    eng::Object* panel = info ? info->findChild("Panel") : nullptr;
    // With no panel to shrink there would be no completion callback, so the card is closed at
    // once.
    if (!panel) {
        EndCloseInfo();
        return;
    }
    eng::tween::scaleTo(*panel, eng::Vec3(0), kInfoSeconds, {.onComplete = [self = eng::Ref<UIPLayer>(this)] {
        eng::ifLive(self, [](UIPLayer& p) { p.EndCloseInfo(); });
    }});
}

void UIPLayer::EndCloseInfo() { setShown(PanelInfo.get(), false); }

bool UIPLayer::InfoOpen() const { return PanelInfo && PanelInfo->activeSelf(); }

// Worked out again at the press, from the dog as it is now: the card may have been open while
// its stats changed, or its dog may be gone.
void UIPLayer::ButtonGetRewardCoin() {
    AudioManager::PlayButtonClick();
    PlayerInfo* dog = currentProfile();
    if (!dog || dog->Day() < kRewardDay) return;
    // The sum has to be worked out before the day and the data are reset below, since it is read
    // from the same profile.
    rewardcoinnum = RewardCoins(dog->Happy(), dog->Clean(), dog->Agility(), dog->Power());
    if (GameSaveManager* save = Singleton<GameSaveManager>::Instance()) save->AddCurrentCoin(rewardcoinnum);
    dog->SetDay(-1000);
    dog->ResetData();
    AudioManager::PlayButtonGetCoin();
    // Redraws the open card from the reset profile, so the bars, the day and the reward block
    // match what the dog now holds.
    InitInfo();
}

void UIPLayer::ButtonShowUnLock() {
    AudioManager::PlayButtonClick();
    eng::ifLive(UIPaompt::instance, [](UIPaompt& p) { p.ShowPromptUnLock(); });
}

} // namespace game
