/*
 * Answers the main menu's buttons and, at start, sets the mode kept for the living room. The
 * settings background and the settings panel are switched together through FlipSettings, which
 * both the start and the settings button use.
 */
#include "game/frame/UILoading.hpp"

#include "engine/core/World.hpp"
#include "game/dog/GameIndoorControl.hpp"
#include "game/frame/AudioManager.hpp"
#include "game/frame/PrefsKey.hpp"
#include "game/frame/SceneController.hpp"
#include "game/frame/UISetting.hpp"
#include "game/house/UIShop.hpp"

namespace game {

namespace {
void clickSound() { AudioManager::PlayButtonClick(); }
} // namespace

void UILoading::onStart() {
    // This flips whatever state the scene was saved in: a background left shown is closed here, a
    // hidden one is opened.
    FlipSettings();
    GameIndoorControl::_currentModel = GameModel::MapModel;
    // The desktop's cross-promotion window is this log line.
    world().log().info("Cross-promotion window requested.");
}

void UILoading::FlipSettings() {
    eng::ifLive(settingbg, [](eng::Object& bg) {
        bg.setActive(!bg.activeSelf());
        // The state is read back after the flip, so the panel follows the background instead of
        // flipping by itself.
        eng::ifLive(UISetting::instance, [&bg](UISetting& s) { s.SettingVisible(bg.activeSelf()); });
    });
}

void UILoading::ButtonPLay() {
    if (PrefsKey::IsPointerOverInterface()) return;
    clickSound();
    eng::ifLive(SceneController::instance, [this](SceneController& c) { c.LoadingScene(WillLoadSceneName); });
}

void UILoading::ButtonShop() {
    if (PrefsKey::IsPointerOverInterface()) return;
    eng::ifLive(UIShop::instance, [](UIShop& shop) { shop.ButtonShop(); });
}

void UILoading::ButtonSetting() {
    if (PrefsKey::IsPointerOverInterface()) return;
    clickSound();
    FlipSettings();
}

} // namespace game
