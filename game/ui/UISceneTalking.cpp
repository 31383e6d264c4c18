/*
 * Ties the talking room's bar to the shared managers: the saved balance goes into the label, and
 * the buttons lead to the sound player, the video offer and the scene loader. An absent save,
 * offer or loader just leaves its part undone.
 */
#include "game/ui/UISceneTalking.hpp"

#include "engine/core/StaticReset.hpp"
#include "engine/ui/UiLabel.hpp"
#include "game/ads/AdsVedio.hpp"
#include "game/frame/AudioManager.hpp"
#include "game/frame/GameSaveManager.hpp"
#include "game/frame/SceneController.hpp"

namespace game {

eng::Ref<UISceneTalking> UISceneTalking::instance;
std::string UISceneTalking::Last_Scene_Name = "Scene_LivingRoom";
static const eng::StaticReset resetLastScene{[] { UISceneTalking::Last_Scene_Name = "Scene_LivingRoom"; }};

void UISceneTalking::onCreate() { instance = this; }

void UISceneTalking::onDestroy() {
    // A newer bar may already have taken the instance, and the end of an older one must not clear
    // it.
    if (instance.get() == this) instance = nullptr;
}

// Read once: the label keeps the balance the room opened with.
void UISceneTalking::onStart() {
    if (GameSaveManager* save = Singleton<GameSaveManager>::Instance()) ChangeCurrentCoin(save->getCurrentCoin());
}

void UISceneTalking::ChangeCurrentCoin(int coin) {
    eng::ifLive(_current_coin, [coin](eng::UiLabel& l) { l.text = std::to_string(coin); });
}

void UISceneTalking::BackScene() {
    AudioManager::PlayButtonClick();
    // The room name is static, so it outlives this bar.
    eng::ifLive(SceneController::instance, [](SceneController& c) { c.LoadingScene(Last_Scene_Name); });
}

void UISceneTalking::ButtonCamera() {
    if (_photo_audio) AudioManager::PlaySound(_photo_audio);
}

void UISceneTalking::ButtonCoin() {
    AudioManager::PlayButtonClick();
    eng::ifLive(AdsVedio::instace, [](AdsVedio& a) { a.Show(); });
}

} // namespace game
