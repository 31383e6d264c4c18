#pragma once
// The runner scene, loaded and (optionally) started, for the runner's tests and benchmarks.
#include <string>

#include "engine/physics/Collider.hpp"
#include "game/dog/PlayerIndoorManager.hpp"
#include "game/dog/PlayerInfo.hpp"
#include "game/runner/GameController.hpp"
#include "game/runner/InputController.hpp"
#include "game/runner/ObstacleGenerator.hpp"
#include "game/runner/PlayerController.hpp"
#include "game/runner/RunnerRunPanel.hpp"
#include "game/runner/RunnerSoundController.hpp"
#include "game/scenes/GameScenes.hpp"
#include "support/TestWorld.hpp"

namespace game::test {

struct RunnerWorld {
    eng::test::TestWorld w;

    explicit RunnerWorld(bool start = true, std::uint64_t seed = 1) : w(":memory:", seed) {
        PlayerIndoorManager::CurrentPlayerName = "DogA";
        GameData::CurrentScenePlayer = 0;
        GameData::CurrentStartWorld = 0;
        registerGameScenes(w.world());
        w.loadNow("Scene_Runner");
        w.step();
        if (start) {
            panel().StartRun();
            w.step(2);
        }
    }
    PlayerController& dog() { return *panel().runningDog(); }
    GameController& game() { return *GameController::Static; }
    ObstacleGenerator& generator() { return *ObstacleGenerator::Static; }
    RunnerRunPanel& panel() { return *RunnerRunPanel::Static; }
    InputController& input() { return *InputController::Static; }
    RunnerSoundController& sounds() { return *RunnerSoundController::Static; }
    eng::Prefs& prefs() { return w->prefs(); }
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
