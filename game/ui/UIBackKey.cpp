/*
 * Turns each fresh Escape press into one step back. onUpdate filters the key and calls Back, which
 * tries its candidates in a fixed order and returns at the first that takes the press. The order
 * carries the meaning: something lower in the list may be open beneath something higher, and one
 * press must not close both.
 */
#include "game/ui/UIBackKey.hpp"

#include "engine/core/World.hpp"
#include "game/ads/AdsVedio.hpp"
#include "game/ads/HouseAdOverlay.hpp"
#include "game/ads/HouseAdProvider.hpp"
#include "game/dog/GameIndoorControl.hpp"
#include "game/frame/GameControl.hpp"
#include "game/frame/SceneController.hpp"
#include "game/frame/UISetting.hpp"
#include "game/house/UIShop.hpp"
#include "game/ui/UIGuide.hpp"
#include "game/ui/UIPLayer.hpp"
#include "game/ui/UIPaompt.hpp"
#include "game/ui/UIPlayPaoBU.hpp"

namespace game {

namespace {
// False for an empty reference, and also for a panel that is active itself but sits under an
// inactive parent.
bool shown(const eng::Ref<eng::Object>& o) { return o && o->activeInHierarchy(); }
} // namespace

void UIBackKey::onStart() {
    heldFromBefore_ = world().input().key(eng::Key::Escape);
    // Switched off so that one press isn't answered twice; Back calls its ChangeToScene directly.
    if (auto* plain = world().findObjectOfType<GameControl>()) plain->setEnabled(false);
}

void UIBackKey::onUpdate() {
    const bool held = world().input().key(eng::Key::Escape);
    // Once Escape has been seen up, the mark is gone and the next press counts.
    if (!held) heldFromBefore_ = false;
    if (world().input().keyDown(eng::Key::Escape) && !heldFromBefore_) Back();
}

UIBackKey::Action UIBackKey::Back() {
    // An advert on screen: its own close or skip, never the panels under it.
    if (auto* overlay = world().findObjectOfType<HouseAdOverlay>())
        if (auto provider = overlay->provider.lock(); provider && provider->showing()) {
            // An advert that can be neither closed nor skipped yet still uses up the press, so
            // nothing beneath it reacts.
            if (provider->canClose())
                provider->close();
            else if (provider->canSkip())
                provider->skip();
            return Action::Advert;
        }
    // Leaving already: nothing more to close.
    if (SceneController* scenes = SceneController::instance.get(); scenes && !scenes->Is_Loading) return Action::None;
    if (UIGuide* guide = UIGuide::instance.get(); guide && guide->CardShown()) {
        guide->ButtonTapNext();
        return Action::Guide;
    }
    if (UIPaompt* prompts = UIPaompt::instance.get(); prompts && prompts->ShownAlarm()) {
        prompts->ButtonClose();
        return Action::Alarm;
    }
    if (UIPLayer* player = UIPLayer::instance.get(); player && player->InfoOpen()) {
        player->HideInfo();
        return Action::Info;
    }
    if (closePanels()) return Action::Panel;
    if (modeBack()) return Action::Mode;
    if (auto* plain = world().findObjectOfType<GameControl>()) plain->ChangeToScene();
    return Action::Scene;
}

// Closes one panel at most; false tells Back that none was on show and it may go on to the modes.
bool UIBackKey::closePanels() {
    if (AdsVedio* coins = AdsVedio::instace.get(); coins && shown(coins->panel)) {
        coins->Close();
        return true;
    }
    if (UISetting* settings = UISetting::instance.get(); settings && shown(settings->panel)) {
        settings->ButtonClose();
        return true;
    }
    if (UIShop* shop = UIShop::instance.get(); shop && shown(shop->panelshop)) {
        shop->ButtonClose();
        return true;
    }
    return false;
}

bool UIBackKey::modeBack() {
    GameIndoorControl* control = GameIndoorControl::instance.get();
    // Without an indoor control there are no modes to step through, and Back goes straight on to
    // leaving the scene.
    if (!control) return false;
    // Asked before the mode: an open treadmill panel takes the press whatever _currentModel holds.
    for (UIPlayPaoBU* treadmill : world().findObjectsOfType<UIPlayPaoBU>())
        if (treadmill->object().activeInHierarchy()) {
            treadmill->Back();
            return true;
        }
    switch (GameIndoorControl::_currentModel) {
    case GameModel::SelectPlayerModel: control->SetGameToMapModel(); return true;
    case GameModel::PlayerMoveModel:
    case GameModel::PLayerWashRoom: control->SetGamePlayerMoveModelToSelectPlayerModel(); return true;
    case GameModel::PlayerVoiceState: control->SetGameSelectVoiceModelToPlayerModel(); return true;
    // No mode lies behind the map, so false here lets Back leave the scene.
    case GameModel::MapModel: return false;
    }
    return false;
}

} // namespace game
