/*
 * Keeps a decoration panel's coin, day and level labels current and handles opening, closing and
 * paging. Enabling joins the save's change events, and onStart copies the present values so the
 * labels are right before any event arrives. Paging only moves current_decoration_tag and then
 * calls the virtual ChangeDecorationSprite, where a derived panel redraws its cells.
 */
#include "game/house/DecorationPanel.hpp"

#include "engine/core/Object.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/UiLabel.hpp"
#include "game/frame/AudioManager.hpp"
#include "game/frame/GameSaveManager.hpp"
#include "game/frame/Singleton.hpp"
#include "game/ui/UIPLayer.hpp"

namespace game {

namespace {
constexpr float kHideCameraAfter = 0.5f;
} // namespace

void DecorationPanel::onEnable() {
    links_.join(GameSaveManager::CoinChanged, [this](int coin) { ChangeCurrentCoin(coin); });
    links_.join(GameSaveManager::DayChanged, [this](int day) { ChangeCurrentDay(day); });
    links_.join(GameSaveManager::LevelChanged, [this](int level) { ChangeCurrenLevel(level); });
}

// The joined callbacks capture this, so they are dropped here and joined afresh on the next
// enable.
void DecorationPanel::onDisable() { links_.leaveAll(); }

void DecorationPanel::onStart() {
    if (const GameSaveManager* save = Singleton<GameSaveManager>::Instance()) {
        ChangeCurrentCoin(save->getCurrentCoin());
        ChangeCurrentDay(save->getCurrentDayNum());
        ChangeCurrenLevel(save->getCurrentLevel());
    }
    startRoutine(hideCameraSoon());
}

eng::Routine DecorationPanel::hideCameraSoon() {
    co_await eng::seconds(kHideCameraAfter);
    eng::setActive(object().findChild("Camera"), false);
}

void DecorationPanel::ShowPanel() {
    // The dog panel this one stands in for, when the scene did not hand it over.
    if (!_uipanelplayer && UIPLayer::instance) _uipanelplayer = &UIPLayer::instance->object();
    eng::setActive(_uipanelplayer.get(), false);
    if (!_panel) return;
    // hideCameraSoon and ButtonBack leave this layer off, so each opening has to switch it on
    // again.
    eng::setActive(object().findChild("Camera"), true);
    eng::setActive(_panel.get(), true);
    // Each opening starts on the first page; the tag is reset before the redraw because the redraw
    // reads it.
    current_decoration_tag = 0;
    ChangeDecorationSprite();
}

void DecorationPanel::ButtonBack() {
    AudioManager::PlayButtonClick();
    eng::setActive(_uipanelplayer.get(), true);
    eng::setActive(_panel.get(), false);
    eng::setActive(object().findChild("Camera"), false);
}

void DecorationPanel::ButtonTop() {
    AudioManager::PlayButtonClick();
    // Adding kPages - 1 steps back without going negative: page 0 gives (0 + 2) % 3 = 2, whereas
    // -1 % 3 would be -1 in C++.
    current_decoration_tag = (current_decoration_tag + kPages - 1) % kPages;
    ChangeDecorationSprite();
}

void DecorationPanel::ButtonDown() {
    AudioManager::PlayButtonClick();
    current_decoration_tag = (current_decoration_tag + 1) % kPages;
    ChangeDecorationSprite();
}

void DecorationPanel::ChangeCurrentCoin(int coin) { eng::setText(_coin_label, coin); }
void DecorationPanel::ChangeCurrentDay(int day) { eng::setText(_daynum_label, day); }
void DecorationPanel::ChangeCurrenLevel(int level) { eng::setText(_expreiencenum, level); }

} // namespace game
