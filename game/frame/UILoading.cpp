#include "game/frame/UILoading.hpp"

#include "engine/core/World.hpp"
#include "game/dog/GameIndoorControl.hpp"
#include "game/frame/AudioManager.hpp"
#include "game/frame/PrefsKey.hpp"
#include "game/frame/SceneController.hpp"

namespace game {

namespace {
void playClick() {
    eng::ifLive(AudioManager::instance, [](AudioManager& a) { a.PlayButtonClick(); });
}
} // namespace

void UILoading::onStart() {
    FlipSettings();
    GameIndoorControl::_currentModel = GameModel::MapModel;
    // The desktop's cross-promotion window is this log line.
    world().log().info("Cross-promotion window requested.");
}

void UILoading::FlipSettings() {
    // The settings panel's own contents follow its shown state once that panel exists.
    eng::ifLive(settingbg, [](eng::Object& bg) { bg.setActive(!bg.activeSelf()); });
}

void UILoading::ButtonPLay() {
    if (PrefsKey::IsPointerOverInterface()) return;
    playClick();
    eng::ifLive(SceneController::instance, [this](SceneController& c) { c.LoadingScene(WillLoadSceneName); });
}

void UILoading::ButtonShop() {
    if (PrefsKey::IsPointerOverInterface()) return;
    playClick();
    // The dog shop opens here once it is part of the game.
}

void UILoading::ButtonSetting() {
    if (PrefsKey::IsPointerOverInterface()) return;
    playClick();
    FlipSettings();
}

} // namespace game
