/*
 * Handles the exit dialog, the way out of the minigame and the loading of its game scene. Leaving
 * passes through one flag, leaving_, so repeated presses pay the coins and change scene once.
 */
#include "game/minigames/drawlines/UIEvents.hpp"

#include "engine/core/World.hpp"
#include "game/ads/MobileAdsManager.hpp"
#include "game/frame/AudioManager.hpp"
#include "game/frame/GameSaveManager.hpp"
#include "game/minigames/drawlines/GameDrawLineData.hpp"
#include "game/minigames/drawlines/GameManager.hpp"

namespace game::drawlines {

void UIEvents::onCreate() {
    instance = *this;
    bind("LoadNextScene", &UIEvents::LoadNextScene);
}

void UIEvents::onDestroy() {
    // Clears the shared reference just when it still points here, so a newer instance is not lost.
    if (instance.get() == this) instance = nullptr;
}

void UIEvents::onUpdate() {
    if (world().input().keyDown(eng::Key::Escape)) ButtonIsExitGame();
}

void UIEvents::ButtonIsExitGame() {
    eng::ifLive(AudioManager::instance, [](AudioManager& a) { a.PlayButtonClick(); });
    const eng::Object* result = _obj_result.get();
    // With the result panel showing, the level is over and no question is asked; otherwise the
    // board is paused through is_rune and the exit dialog opens.
    if (result && result->activeSelf()) {
        BackTOSelectGameScene();
        return;
    }
    eng::ifLive(_manager, [](GameManager& m) { m.is_rune = false; });
    eng::ifLive(_obj_isexit, [](eng::Object& o) { o.setActive(true); });
}

void UIEvents::ButtonYes() {
    eng::ifLive(AudioManager::instance, [](AudioManager& a) { a.PlayButtonClick(); });
    eng::ifLive(_obj_isexit, [](eng::Object& o) { o.setActive(false); });
    // Ends the level at once, as if time had run out.
    eng::ifLive(_manager, [](GameManager& m) { m.ShowGameOver(); });
    eng::ifLive(_obj_result, [](eng::Object& o) { o.setActive(true); });
}

// Undoes what ButtonIsExitGame did: the board runs again and the dialog closes.
void UIEvents::ButtonNo() {
    eng::ifLive(AudioManager::instance, [](AudioManager& a) { a.PlayButtonClick(); });
    eng::ifLive(_manager, [](GameManager& m) { m.is_rune = true; });
    eng::ifLive(_obj_isexit, [](eng::Object& o) { o.setActive(false); });
}

void UIEvents::PayRunCoins() {
    const int coins = GameDrawLineData::Current_Coin;
    // Emptied before the payment, so a second call finds 0 and adds nothing.
    GameDrawLineData::Current_Coin = 0;
    if (coins == 0) return;
    if (GameSaveManager* save = Singleton<GameSaveManager>::Instance()) save->AddCurrentCoin(coins);
}

namespace {
// The hub, or the living room (the hub's own way back) in a build that has no hub scene yet.
std::string wayBack(eng::World& world) {
    return world.scenes().has(UIEvents::kHubScene) ? UIEvents::kHubScene : "Scene_LivingRoom";
}
} // namespace

void UIEvents::BackTOSelectGameScene() {
    if (leaving_) return;
    // This comes before leaving_ is set, because ExitLittleGame tests the flag itself and would
    // return without leaving.
    if (!MobileAdsManager::Instance) {
        ExitLittleGame();
        return;
    }
    leaving_ = true;
    PayRunCoins();
    // The ads manager receives the destination scene, so no scene is loaded directly on this path.
    eng::ifLive(MobileAdsManager::Instance,
                [this](MobileAdsManager& ads) { ads.ShowInterstitialAds(wayBack(world())); });
}

void UIEvents::ExitLittleGame() {
    if (leaving_) return;
    leaving_ = true;
    PayRunCoins();
    world().loadScene(wayBack(world()));
}

void UIEvents::LoadNextScene() { LoadSceneAsync(kGameScene); }

void UIEvents::LoadGameScene() { LoadSceneAsync(kGameScene); }

void UIEvents::LoadSceneAsync(const std::string& sceneName) {
    // An empty name is ignored. Otherwise the load begins here, and the routine just waits for it.
    if (sceneName.empty()) return;
    startRoutine(WaitForLoad(world().loadSceneAsync(sceneName)));
}

// The shared pointer is taken by value, so the routine's frame keeps the operation alive across
// waits. A null operation ends it at once.
eng::Routine UIEvents::WaitForLoad(std::shared_ptr<eng::AsyncOperation> op) {
    // Checked once a frame until the next board is in.
    while (op && !op->isDone()) co_await eng::nextFrame();
}

} // namespace game::drawlines
