#pragma once
// The runner scene, loaded and (optionally) started, for the runner's tests and benchmarks.
#include <functional>
#include <string>

#include "engine/physics/Collider.hpp"
#include "game/dog/PlayerIndoorManager.hpp"
#include "game/dog/PlayerInfo.hpp"
#include "game/runner/Ace_IngameUiControl.hpp"
#include "game/runner/GameController.hpp"
#include "game/runner/InputController.hpp"
#include "game/runner/MainMenuScreens.hpp"
#include "game/runner/ObstacleGenerator.hpp"
#include "game/runner/PlayerController.hpp"
#include "game/runner/RunnerMissions.hpp"
#include "game/runner/RunnerSoundController.hpp"
#include "game/runner/ShowCurrentPlayer.hpp"
#include "game/scenes/GameScenes.hpp"
#include "support/TestWorld.hpp"

namespace game::test {

struct RunnerWorld {
    eng::test::TestWorld w;

    // `beforeLoad` runs on the fresh world before the scene loads (services, saved values).
    explicit RunnerWorld(bool start = true, std::uint64_t seed = 1,
                         const std::function<void(eng::World&)>& beforeLoad = {})
        : w(":memory:", seed) {
        if (beforeLoad) beforeLoad(w.world());
        PlayerIndoorManager::CurrentPlayerName = "DogA";
        GameData::CurrentScenePlayer = 0;
        GameData::CurrentStartWorld = 0;
        // Past the first two runs: no tutorial holds the course back.
        w->prefs().setInt("tutorials", 2);
        // Every mission done: the course's counters count down from 0.
        for (const RunnerMission& m : kRunnerMissions) w->prefs().setInt(m.flag, 2);
        registerGameScenes(w.world());
        w.loadNow("Scene_Runner");
        w.step();
        if (start) {
            startRun();
            w.step(2);
        }
    }
    // The menu's play button.
    void startRun() { MainMenuScreens::Static->OnButtunClick("PlayButton"); }
    PlayerController& dog() { return *ShowCurrentPlayer::main->PC; }
    GameController& game() { return *GameController::Static; }
    ObstacleGenerator& generator() { return *ObstacleGenerator::Static; }
    Ace_IngameUiControl& panel() { return *Ace_IngameUiControl::Static; }
    InputController& input() { return *InputController::Static; }
    RunnerSoundController& sounds() { return *RunnerSoundController::Static; }
    eng::Prefs& prefs() { return w->prefs(); }
    int coins() { return prefs().getInt("CurrentCoin", 0); }
    void setCoins(int n) { prefs().setInt("CurrentCoin", n); }
    float energy() { return dog().getComponent<PlayerInfo>()->GetEnergy(); }
    // No obstacles or power-ups come: the course stays an empty road.
    void quietCourse() { game().cancelInvoke(); }

    // A loose object with a box collider, tagged as asked, for contacts and pickups.
    eng::Collider& thing(const std::string& tag, eng::Vec3 at = {0, 0, 0}, bool trigger = false) {
        eng::Object& o = w->createObject("Thing" + tag);
        o.setTag(tag);
        o.transform().setPosition(at);
        auto& box = o.addComponent<eng::BoxCollider>();
        box.isTrigger = trigger;
        return box;
    }
};

} // namespace game::test
