/*
 * Runs the store around one pair of numbers: current_big_tag picks the category (1 toys, 2
 * decorations) and current_small_tag the good within it. The category, arrow, buy and select
 * buttons change this pair or the good's flags and then call ChangeItemOfCurrentLoader, which
 * brings title, visible good, camera and buttons up to date. The accessors take the same pair and
 * find the good through toyAt or decorationAt, so the rest of the code need not know which kind it
 * handles. Coins arrive separately, through signals joined while the store is enabled.
 */
#include "game/house/ChangeStoreUI.hpp"

#include "engine/render/ParticleEmitter.hpp"
#include "engine/ui/UiButton.hpp"
#include "engine/ui/UiImage.hpp"
#include "engine/ui/UiLabel.hpp"
#include "engine/ui/UiSlider.hpp"
#include "game/ads/AdsVedio.hpp"
#include "game/care/ToyBase.hpp"
#include "game/content/Style.hpp"
#include "game/frame/AudioManager.hpp"
#include "game/frame/GameSaveManager.hpp"
#include "game/frame/SceneController.hpp"
#include "game/frame/ThirdPersonCameraRig.hpp"
#include "game/house/Decoration.hpp"

namespace game {

namespace {
constexpr float kHideGoodsDelay = 0.2f;
constexpr float kCoinEffectDelay = 1.5f;
constexpr float kCoinEffectShown = 3.5f;
// The slider only pictures the selected flag; its position is set from the flag and not read back
// here.
constexpr float kSelectedSlider = 0.7f;
constexpr float kUnselectedSlider = 0.3f;

} // namespace

eng::Ref<ChangeStoreUI> ChangeStoreUI::instance;

void ChangeStoreUI::onCreate() { instance = this; }

void ChangeStoreUI::onDestroy() {
    // A store that has registered itself since then keeps its place.
    if (instance == this) instance = nullptr;
}

void ChangeStoreUI::onEnable() {
    links_.join(GameSaveManager::CoinChanged, [this](int coin) { ChangeCurrentCoin(coin); });
    links_.join(AdsVedio::CoinsPaid, [this](int) { ShowCoinEffect(); });
}

void ChangeStoreUI::onDisable() { links_.leaveAll(); }

void ChangeStoreUI::onStart() {
    // The signal reports changes only, so the amount already held is read once here.
    if (GameSaveManager* save = Singleton<GameSaveManager>::Instance()) ChangeCurrentCoin(save->getCurrentCoin());
    startRoutine(hideGoodsSoon());
}

eng::Routine ChangeStoreUI::hideGoodsSoon() {
    // After every good has read its own flags; index -1 matches none and keeps the camera.
    co_await eng::seconds(kHideGoodsDelay);
    for (int big = 1; big <= 3; ++big) SetGoodsVisible(big, -1);
}

void ChangeStoreUI::chooseCategory(int big) {
    AudioManager::PlayButtonClick();
    current_big_tag = big;
    // Every category opens on its first good; the step of 0 below redraws without moving on.
    current_small_tag = 0;
    ChangeItemOfCurrentLoader(0);
}

void ChangeStoreUI::CLick_Right() {
    AudioManager::PlayButtonClick();
    ChangeItemOfCurrentLoader(1);
}

void ChangeStoreUI::CLick_Left() {
    AudioManager::PlayButtonClick();
    ChangeItemOfCurrentLoader(-1);
}

void ChangeStoreUI::Click_Buy() {
    GameSaveManager* save = Singleton<GameSaveManager>::Instance();
    const int price = GetGoodsPrice(current_big_tag, current_small_tag);
    // A good on show is one the category holds, and not bought yet: the buy button is hidden
    // otherwise, and a press that still arrives pays nothing.
    const bool onSale =
        current_small_tag < GetGoodsLength(current_big_tag) && !GetGoodsIsBuy(current_big_tag, current_small_tag);
    // The exact price is enough: with 80 coins and a price of 80 the good is bought and 0 remain.
    // When coins are short, neither flag nor coins change.
    if (save && onSale && save->getCurrentCoin() >= price) {
        SetGoodsIsBuy(current_big_tag, current_small_tag);
        save->AddCurrentCoin(-price);
    }
    // A step of 0 stays on the same good and reads its flags again, so after a purchase the select
    // button takes the place of the buy button.
    ChangeItemOfCurrentLoader(0);
}

void ChangeStoreUI::Click_Select() {
    // Selecting goes one way: a press on a selected good does not deselect it. The flags of the
    // other goods are not touched here.
    if (GetGoodsIsSelect(current_big_tag, current_small_tag)) return;
    SetGoodsIsSelect(current_big_tag, current_small_tag, true);
    ChangeItemOfCurrentLoader(0);
}

void ChangeStoreUI::ButtonCamera() {
    if (_photo_audio) AudioManager::PlaySound(_photo_audio);
}

void ChangeStoreUI::ButtonCoin() {
    AudioManager::PlayButtonClick();
    eng::ifLive(AdsVedio::instace, [](AdsVedio& panel) { panel.Show(); });
}

void ChangeStoreUI::BackScene() {
    AudioManager::PlayButtonClick();
    eng::ifLive(SceneController::instance, [](SceneController& c) { c.LoadingScene(Last_Scene_Name); });
}

void ChangeStoreUI::ShowCoinEffect() { startRoutine(coinEffect()); }

eng::Routine ChangeStoreUI::coinEffect() {
    // The effect appears 1.5 s after the payment signal and goes off 3.5 s later, 5 s after the
    // signal in all.
    co_await eng::seconds(kCoinEffectDelay);
    AudioManager::PlayButtonGetCoin();
    eng::Ref<eng::ParticleEmitter> effect = _coin_effect;
    if (effect) {
        effect->object().setActive(true);
        effect->play();
    }
    co_await eng::seconds(kCoinEffectShown);
    // Tested again, because the emitter may have been destroyed during the wait.
    if (effect) effect->object().setActive(false);
}

void ChangeStoreUI::ChangeCurrentCoin(int coin) {
    if (eng::UiLabel* label = _current_coin.get()) label->text = std::to_string(coin);
}

// Null for any category but toys, as decorationAt is for any but decorations. For one pair at most
// one of the two finds a good, which is why the setters below can try both without an else.
ToyBase* ChangeStoreUI::toyAt(int big, int small) const { return big == 1 ? eng::refAt(_alltoy, small) : nullptr; }
Decoration* ChangeStoreUI::decorationAt(int big, int small) const {
    return big == 2 ? eng::refAt(_alldecoration, small) : nullptr;
}

// Counts slots, including those whose object is gone, so the arrows can stop on such a slot; its
// title is then empty and its price 0. An unknown category has length 0.
int ChangeStoreUI::GetGoodsLength(int big) const {
    if (big == 1) return static_cast<int>(_alltoy.size());
    if (big == 2) return static_cast<int>(_alldecoration.size());
    return 0;
}

std::string ChangeStoreUI::GetGoodsName(int big, int small) const {
    if (const ToyBase* toy = toyAt(big, small)) return toy->GetToyName();
    if (const Decoration* piece = decorationAt(big, small)) return piece->GetDecorationName();
    return {};
}

int ChangeStoreUI::GetGoodsPrice(int big, int small) const {
    if (const ToyBase* toy = toyAt(big, small)) return toy->GetToyPrice();
    if (const Decoration* piece = decorationAt(big, small)) return piece->GetDecorationPrice();
    return 0;
}

bool ChangeStoreUI::GetGoodsIsBuy(int big, int small) const {
    if (const ToyBase* toy = toyAt(big, small)) return toy->GetIsBuy();
    if (const Decoration* piece = decorationAt(big, small)) return piece->GetIsBuy();
    return false;
}

void ChangeStoreUI::SetGoodsIsBuy(int big, int small) {
    if (ToyBase* toy = toyAt(big, small)) toy->SetIsBuy(true);
    if (Decoration* piece = decorationAt(big, small)) piece->SetIsBuy(true);
}

bool ChangeStoreUI::GetGoodsIsSelect(int big, int small) const {
    if (const ToyBase* toy = toyAt(big, small)) return toy->GetIsSelect();
    if (const Decoration* piece = decorationAt(big, small)) return piece->GetIsSelect();
    return false;
}

void ChangeStoreUI::SetGoodsIsSelect(int big, int small, bool value) {
    if (ToyBase* toy = toyAt(big, small)) toy->SetIsSelect(value);
    if (Decoration* piece = decorationAt(big, small)) piece->SetIsSelect(value);
}

// Walks both lists on every call, so showing a decoration also hides all toys. With a valid pair
// exactly one good is left visible.
void ChangeStoreUI::SetGoodsVisible(int big, int small) {
    ThirdPersonCameraRig* rig = _camera.get();
    for (int i = 0; i < static_cast<int>(_alltoy.size()); ++i) {
        ToyBase* toy = _alltoy[static_cast<std::size_t>(i)].get();
        if (!toy) continue;
        const bool shown = big == 1 && i == small;
        toy->SetGameObjVisible(shown);
        // Only the good on show moves the anchor, so when all are hidden the camera stays with the
        // last one. Without a rig the goods are still shown and hidden.
        if (shown && rig) rig->anchor = &toy->object();
    }
    for (int i = 0; i < static_cast<int>(_alldecoration.size()); ++i) {
        Decoration* piece = _alldecoration[static_cast<std::size_t>(i)].get();
        if (!piece) continue;
        const bool shown = big == 2 && i == small;
        piece->SetGameObjVisible(shown);
        if (shown && rig) rig->anchor = &piece->object();
    }
}

// Moves by step within the category and redraws everything that depends on the good. The index is
// settled first, since the title, flags and price below all use it.
void ChangeStoreUI::ChangeItemOfCurrentLoader(int step) {
    eng::setActive(_panel_down.get(), true);
    const int length = GetGoodsLength(current_big_tag);
    current_small_tag += step;
    // The arrows wrap round: with 4 goods, a step of -1 from 0 gives -1 and then 3, while a step
    // of 1 from 3 gives 4, which the next check turns into 0.
    if (current_small_tag < 0) current_small_tag = length - 1;
    // An empty category lands on 0 too (its "last good" is -1), so no accessor sees a stray index.
    if (current_small_tag < 0 || current_small_tag >= length) current_small_tag = 0;
    const int big = current_big_tag, small = current_small_tag;
    if (eng::UiLabel* title = _title_name.get()) title->text = GetGoodsName(big, small);
    SetGoodsVisible(big, small);
    // The buy and select buttons take turns: a bought good offers selection, any other its price.
    // An empty category counts as not bought and shows a price of 0.
    if (GetGoodsIsBuy(big, small)) {
        eng::setActive(_buy.get(), false);
        if (_select) _select->object().setActive(true);
        const bool selected = GetGoodsIsSelect(big, small);
        if (eng::UiSlider* slider = _slider.get())
            slider->setValue(selected ? kSelectedSlider : kUnselectedSlider, false);
        // The sprite name and the button colour are set from the same flag and must change
        // together.
        select_sprite = selected ? "Green" : "Red";
        if (eng::UiButton* select = _select.get())
            select->color = selected ? style::palette::success : style::palette::danger;
    } else {
        eng::setActive(_buy.get(), true);
        if (_select) _select->object().setActive(false);
        if (eng::UiLabel* price = _buy_coin.get()) price->text = std::to_string(GetGoodsPrice(big, small));
    }
}

} // namespace game
