/*
 * Runs the screen of one run, from the start prompt through the live coin and distance display to
 * the result, and keeps the clocks of the power-ups. onEnable picks the dog, StartRun hands it to
 * the input, camera and game controllers, and onUpdate then refreshes the labels and switches off
 * power-ups whose time is up. GameEnd shows the result and Resume undoes it for a continue.
 * started_ is set once and not cleared here, so another run comes from loading the scene again.
 */
#include "game/runner/RunnerRunPanel.hpp"

#include <cmath>

#include "engine/core/World.hpp"
#include "engine/ui/UiLabel.hpp"
#include "game/dog/PlayerIndoorManager.hpp"
#include "game/dog/PlayerInfo.hpp"
#include "game/frame/AudioManager.hpp"
#include "game/frame/PrefsKey.hpp"
#include "game/frame/SceneController.hpp"
#include "game/runner/GameController.hpp"
#include "game/runner/InputController.hpp"
#include "game/runner/PlayerCamera.hpp"
#include "game/runner/PlayerController.hpp"
#include "game/runner/RunnerSoundController.hpp"

namespace game {

eng::Ref<RunnerRunPanel> RunnerRunPanel::Static;

int RunnerRunPanel::StoredMultiplier(eng::Prefs& prefs) {
    const int v = prefs.getInt("MultiplierCount_Ingame", 1);
    // A saved value out of range falls back to 1 and is not clamped to the nearest end: 16 stays
    // 16, but 17 gives 1.
    return v >= 1 && v <= 16 ? v : 1;
}

void RunnerRunPanel::onCreate() {
    Static = this;
    // The name bound here must stay the same as the one ShowPowerIndicatorAnim invokes and
    // cancels.
    bind("HidePowerText", &RunnerRunPanel::HidePowerText);
    multiplierValue = StoredMultiplier(world().prefs());
}

void RunnerRunPanel::onDestroy() {
    // Cleared only if it still points here, so a panel that has since taken Static over keeps it.
    if (Static == this) Static = nullptr;
}

void RunnerRunPanel::onEnable() {
    chooseDog();
    eng::setActive(startPrompt, true);
    eng::setActive(hud, false);
    eng::setActive(endPanel, false);
    eng::setActive(powerText, false);
}

void RunnerRunPanel::chooseDog() {
    if (Players.empty()) return;
    // The living room's current dog runs; with none (or one without a runner twin) the last
    // choice stays, kept within the six dogs.
    const std::string& current = PlayerIndoorManager::CurrentPlayerName;
    for (std::size_t i = 0; i < Players.size(); ++i) {
        PlayerController* pc = Players[i].get();
        PlayerInfo* info = pc ? pc->getComponent<PlayerInfo>() : nullptr;
        if (info && !current.empty() && info->PlayerName == current) GameData::CurrentScenePlayer = static_cast<int>(i);
    }
    // The index is kept from an earlier choice, so it may not fit this list; anything out of range
    // becomes the first dog before it is used as an index.
    if (GameData::CurrentScenePlayer < 0 || static_cast<std::size_t>(GameData::CurrentScenePlayer) >= Players.size())
        GameData::CurrentScenePlayer = 0;
    for (std::size_t i = 0; i < Players.size(); ++i)
        eng::ifLive(Players[i], [&](PlayerController& pc) {
            pc.object().setActive(static_cast<int>(i) == GameData::CurrentScenePlayer);
        });
    dog_ = Players[static_cast<std::size_t>(GameData::CurrentScenePlayer)];
}

void RunnerRunPanel::StartRun() {
    PlayerController* pc = dog_.get();
    // Without a dog started_ stays false, so a later tap can still start the run.
    if (!pc || started_) return;
    started_ = true;
    world().log().info("GameStart");
    eng::setActive(startPrompt, false);
    eng::setActive(hud, true);
    pc->setEnabled(true);
    eng::ifLive(InputController::Static, [pc](InputController& i) { i.playerScript = pc; });
    eng::ifLive(PlayerCamera::Static, [pc](PlayerCamera& c) { c.startRoutine(c.CameraReadyGo(*pc)); });
    eng::ifLive(GameController::Static, [pc](GameController& g) { g.GameReady(pc); });
    pc->startRoutine(pc->PlayerReadyGo());
    // The distance is measured from here, so the metres count from where the dog stood at the
    // start and not from the world's origin.
    startZ_ = pc->transform().position().z;
    runnerSound("dog1");
}

void RunnerRunPanel::onUpdate() {
    const float dt = world().time().delta();
    PlayerController* pc = dog_.get();
    if (!started_) {
        const eng::Input& in = world().input();
        // A tap that ends over the interface belongs to a button and must not start the run as
        // well.
        if ((in.pointerUp() && !PrefsKey::IsPointerOverInterface()) || in.keyDown(eng::Key::Space) ||
            in.keyDown(eng::Key::Return))
            StartRun();
        return;
    }
    if (pc) {
        eng::ifLive(coinLabel, [&](eng::UiLabel& l) { l.text = std::to_string(pc->Coin); });
        const int metres = static_cast<int>(std::max(0.0f, pc->transform().position().z - startZ_));
        eng::ifLive(distanceLabel, [&](eng::UiLabel& l) { l.text = std::to_string(metres) + " m"; });
    }
    // Each running power-up ends when its time is up.
    for (std::size_t i = 0; i < powerLeft_.size(); ++i) {
        // Zero or less means the power-up is not running, so one that has ended is not switched
        // off again on the next frame.
        if (powerLeft_[i] <= 0) continue;
        powerLeft_[i] -= dt;
        if (powerLeft_[i] > 0 || !pc) continue;
        powerLeft_[i] = 0;
        switch (static_cast<Power>(i)) {
        case Power::Magnet: pc->switchOffMagnet(); break;
        case Power::Multiplier: pc->switchOffMultiplier(); break;
        case Power::Jump: pc->PowerJumpReset(); break;
        case Power::Fly: pc->JetPackPowerReset(); break;
        default: break;
        }
    }
}

void RunnerRunPanel::ShowPowerIndicatorAnim(const std::string& text) {
    eng::ifLive(powerLabel, [&](eng::UiLabel& l) { l.text = text; });
    eng::setActive(powerText, true);
    // Without the cancel, the hide still pending from an earlier pickup would cut the new text
    // short of its 1.5 seconds.
    cancelInvoke("HidePowerText");
    invoke("HidePowerText", 1.5f);
}

void RunnerRunPanel::HidePowerText() { eng::setActive(powerText, false); }

// The time is set and not added to: a second magnet with 4 seconds left gives powerUpSeconds
// again, 10 by default, not 14.
void RunnerRunPanel::ShowPowerUp(Power power) { powerLeft_[static_cast<std::size_t>(power)] = powerUpSeconds; }

void RunnerRunPanel::HidePowerUp(Power power) { powerLeft_[static_cast<std::size_t>(power)] = 0; }

void RunnerRunPanel::ContinueScreen() { GameEnd(); }

// The continue: the music paused at the run's end plays again.
void RunnerRunPanel::Resume() {
    AudioManager::ResumeMusic();
    isGameEnd = false;
    eng::setActive(endPanel, false);
    eng::setActive(hud, true);
}

void RunnerRunPanel::GameEnd() {
    // ContinueScreen also ends up here, so a repeated call leaves the first result alone until
    // Resume clears the flag.
    if (isGameEnd) return;
    isGameEnd = true;
    // This only stops the clocks; the dog's switch-off methods are not called from here.
    powerLeft_.fill(0);
    PlayerController* pc = dog_.get();
    const int metres = pc ? static_cast<int>(std::max(0.0f, pc->transform().position().z - startZ_)) : 0;
    eng::ifLive(resultLabel, [&](eng::UiLabel& l) {
        l.text = std::to_string(metres) + " m   " + std::to_string(pc ? pc->Coin : 0) + " coins";
    });
    eng::setActive(hud, false);
    eng::setActive(endPanel, true);
}

void RunnerRunPanel::Home() {
    runnerSound("Click");
    // The time scale goes back to 1 so that a slowed or stopped clock does not carry over into the
    // next scene.
    world().time().setTimeScale(1);
    if (!eng::ifLive(SceneController::instance, [](SceneController& s) { s.LoadingScene("Scene_LivingRoom"); }))
        world().loadScene("Scene_LivingRoom");
}

void RunnerRunPanel::PlayAgain() {
    runnerSound("Click");
    world().time().setTimeScale(1);
    GameData::PlayAgain = true;
    world().loadScene("Scene_Runner");
}

} // namespace game
