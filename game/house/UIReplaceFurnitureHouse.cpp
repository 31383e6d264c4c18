#include "game/house/UIReplaceFurnitureHouse.hpp"

#include "engine/core/Object.hpp"
#include "engine/ui/UiImage.hpp"
#include "engine/ui/UiLabel.hpp"
#include "game/frame/AudioManager.hpp"
#include "game/frame/GameSaveManager.hpp"
#include "game/ui/UIPLayer.hpp"

namespace game {

eng::Ref<UIReplaceFurnitureHouse> UIReplaceFurnitureHouse::instance;

namespace {

constexpr float kHideHouseCameraAfter = 0.5f;

} // namespace

void UIReplaceFurnitureHouse::onCreate() { instance = this; }

void UIReplaceFurnitureHouse::onDestroy() {
    if (instance == this) instance = nullptr;
}

void UIReplaceFurnitureHouse::onEnable() {
    links_.join(GameSaveManager::CoinChanged, [this](int coin) { ChangeCurrentCoin(coin); });
    links_.join(GameSaveManager::DayChanged, [this](int day) { ChangeCurrentDay(day); });
    links_.join(GameSaveManager::LevelChanged, [this](int level) { ChangeCurrenLevel(level); });
}

void UIReplaceFurnitureHouse::onDisable() { links_.leaveAll(); }

void UIReplaceFurnitureHouse::onStart() {
    if (const GameSaveManager* save = Singleton<GameSaveManager>::Instance()) {
        ChangeCurrentCoin(save->getCurrentCoin());
        ChangeCurrentDay(save->getCurrentDayNum());
        ChangeCurrenLevel(save->getCurrentLevel());
    }
    startRoutine(hideCameraSoon());
}

eng::Routine UIReplaceFurnitureHouse::hideCameraSoon() {
    co_await eng::seconds(kHideHouseCameraAfter);
    eng::setActive(object().findChild("Camera"), false);
}

void UIReplaceFurnitureHouse::ShowPanel() {
    // The dog panel this one stands in for, when the scene did not hand it over.
    if (!_uipanelplayer && UIPLayer::instance) _uipanelplayer = &UIPLayer::instance->object();
    eng::setActive(_uipanelplayer.get(), false);
    if (!_panel) return;
    eng::setActive(object().findChild("Camera"), true);
    eng::setActive(_panel.get(), true);
    current_decoration_tag = 0;
    ChangeDecorationSprite();
}

void UIReplaceFurnitureHouse::ButtonBack() {
    AudioManager::PlayButtonClick();
    eng::setActive(_uipanelplayer.get(), true);
    eng::setActive(_panel.get(), false);
    eng::setActive(object().findChild("Camera"), false);
}

void UIReplaceFurnitureHouse::ButtonTop() {
    AudioManager::PlayButtonClick();
    current_decoration_tag = (current_decoration_tag + kPages - 1) % kPages;
    ChangeDecorationSprite();
}

void UIReplaceFurnitureHouse::ButtonDown() {
    AudioManager::PlayButtonClick();
    current_decoration_tag = (current_decoration_tag + 1) % kPages;
    ChangeDecorationSprite();
}

// The house's variants are only shown: a press clicks and redraws.
void UIReplaceFurnitureHouse::ButtonSelect(eng::Object&) {
    AudioManager::PlayButtonClick();
    ChangeDecorationSprite();
}

void UIReplaceFurnitureHouse::ButtonUnLock(eng::Object&) {
    AudioManager::PlayButtonClick();
    ChangeDecorationSprite();
}

void UIReplaceFurnitureHouse::ChangeDecorationSprite() {
    const int page = current_decoration_tag;
    eng::ifLive(_kind_sprite, [page](eng::UiImage& marker) {
        marker.sprite = std::string("ExKind") + static_cast<char>('A' + page);
    });
    for (std::size_t i = 0; i < _Kind_Name.size() && i < _decoration_sprites.size(); ++i)
        eng::ifLive(_decoration_sprites[i],
                    [&](eng::UiImage& picture) { picture.sprite = _Kind_Name[i] + std::to_string(page + 1); });
}

void UIReplaceFurnitureHouse::ChangeCurrentCoin(int coin) { eng::setText(_coin_label, coin); }
void UIReplaceFurnitureHouse::ChangeCurrentDay(int day) { eng::setText(_daynum_label, day); }
void UIReplaceFurnitureHouse::ChangeCurrenLevel(int level) { eng::setText(_expreiencenum, level); }

} // namespace game
