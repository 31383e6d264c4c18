/*
 * Settles which dog runs and starts the run with it once. The stored roster index is read on
 * creation, a dog whose name matches the living room's current one overrides it on enabling, and
 * ShowPlayer keeps the chosen dog's controller in PC. StartRun hands that controller to the input,
 * camera, course and progress bar, so it does nothing until PC is set.
 */
#include "game/runner/ShowCurrentPlayer.hpp"

#include "engine/core/World.hpp"
#include "game/dog/PlayerIndoorManager.hpp"
#include "game/dog/PlayerInfo.hpp"
#include "game/runner/GameController.hpp"
#include "game/runner/InputController.hpp"
#include "game/runner/PlayerCamera.hpp"
#include "game/runner/PlayerController.hpp"
#include "game/runner/ProgressBar.hpp"
#include "game/runner/RandomPowerUpSelect.hpp"
#include "game/runner/RunnerSoundController.hpp"

namespace game {

eng::Ref<ShowCurrentPlayer> ShowCurrentPlayer::main;

int ShowCurrentPlayer::StoredSelectedPlayer(eng::Prefs& prefs, int rosterSize) {
    // With six dogs the range is 0 to 5, so a stored 6 reads as 0; an empty roster has the upper
    // bound -1 and also gives 0.
    return storedInRange(prefs, "SelectedPlayer", 0, 0, rosterSize - 1);
}

void ShowCurrentPlayer::onCreate() {
    main = this;
    GameData::CurrentScenePlayer = StoredSelectedPlayer(world().prefs(), static_cast<int>(Players.size()));
}

void ShowCurrentPlayer::onDestroy() {
    // Clears the pointer only while it still names this instance, so a newer one that has already
    // registered stays reachable.
    if (main == this) main = nullptr;
}

void ShowCurrentPlayer::onEnable() {
    const std::string& current = PlayerIndoorManager::CurrentPlayerName;
    int chosen = GameData::CurrentScenePlayer;
    for (std::size_t i = 0; i < Players.size(); ++i) {
        eng::Object* dog = Players[i].get();
        const PlayerInfo* info = dog ? dog->getComponent<PlayerInfo>() : nullptr;
        if (info && info->PlayerName == current) {
            chosen = static_cast<int>(i);
            break;
        }
    }
    ShowPlayer(chosen);
}

void ShowCurrentPlayer::ShowPlayer(int index) {
    if (Players.empty()) return;
    // The roster is known not to be empty here, so entry 0 exists as the fallback.
    if (index < 0 || static_cast<std::size_t>(index) >= Players.size()) index = 0;
    GameData::CurrentScenePlayer = index;
    for (std::size_t i = 0; i < Players.size(); ++i)
        eng::ifLive(Players[i], [&](eng::Object& o) { o.setActive(static_cast<int>(i) == index); });
    eng::Object* dog = Players[static_cast<std::size_t>(index)].get();
    // An empty slot or a dog without a controller leaves PC null, and GetCurrentPlayer then
    // returns null.
    PC = dog ? dog->getComponent<PlayerController>() : nullptr;
}

PlayerInfo* ShowCurrentPlayer::GetCurrentPlayer() const {
    const PlayerController* pc = PC.get();
    return pc ? pc->object().getComponent<PlayerInfo>() : nullptr;
}

void ShowCurrentPlayer::StartRun() {
    PlayerController* pc = PC.get();
    // The flag is set only once a controller is found, so an early call can be repeated, while a
    // second successful start is impossible.
    if (!pc || started_) return;
    started_ = true;
    world().log().info("GameStart");
    RandomPowerUpSelect::placed = 0; // the smash rewards count this run's breakables
    pc->setEnabled(true);
    eng::ifLive(InputController::Static, [pc](InputController& i) { i.playerScript = pc; });
    eng::ifLive(PlayerCamera::Static, [pc](PlayerCamera& c) { c.startRoutine(c.CameraReadyGo(*pc)); });
    eng::ifLive(GameController::Static, [pc](GameController& g) { g.GameReady(pc); });
    pc->startRoutine(pc->PlayerReadyGo());
    eng::ifLive(ProgressBar::main, [pc](ProgressBar& b) { b.SetPlayerScript(pc); });
    runnerSound("Event");
}

} // namespace game
