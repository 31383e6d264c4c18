/*
 * Drives a run from GameReady to its end and lays the course ahead of the dog. GameReady settles
 * which dog runs, resets the run's state and starts the timers through ON_GAME_Start; onUpdate
 * then follows the dog's z to add road and swap worlds, and charges energy on a clock of its own.
 * LayStartRoad leaves newWay_Index and lastObjPosition where CreateNewWay takes them up, and the
 * power-ups are placed by that same position. The end comes in two calls: ONGameEnd stops the
 * timers and charges the death, ON_GAME_END switches the controller off.
 */
#include "game/runner/GameController.hpp"

#include <algorithm>

#include "engine/core/StaticReset.hpp"
#include "engine/core/World.hpp"
#include "engine/render/Camera.hpp"
#include "game/dog/PlayerInfo.hpp"
#include "game/frame/AudioManager.hpp"
#include "game/frame/GameSaveManager.hpp"
#include "game/frame/ObjectPoolManager.hpp"
#include "game/runner/ObstacleGenerator.hpp"
#include "game/runner/PlayerCamera.hpp"
#include "game/runner/PlayerController.hpp"
#include "game/runner/RunnerSoundController.hpp"
#include "game/runner/ShowCurrentPlayer.hpp"
#include "game/runner/groundDestroyer.hpp"

namespace game {

eng::Ref<GameController> GameController::Static;

namespace {
// The run data lives for the run of the app; a fresh world (a test's) starts from its defaults.
const eng::StaticReset resetRunData{[] {
    GameData::Sound_state = GameData::Music_state = true;
    GameData::Coin_relive = 50;
    GameData::CurrentScenePlayer = 0;
    GameData::PlayAgain = GameData::is_game_show = false;
    GameData::CurrentStartWorld = 0;
}};

// Stored counts are read back only within what the game can produce.
int storedCount(eng::Prefs& prefs, const char* key, int fallback, int max) {
    const int v = prefs.getInt(key, fallback);
    // A value outside 0 to max is replaced, not clamped: with a max of 16 and a fallback of 0, a
    // stored 17 reads as 0.
    return v >= 0 && v <= max ? v : fallback;
}
// What running and dying cost, as the save store sets them.
float energyCost(bool death) {
    const GameSaveManager* save = Singleton<GameSaveManager>::Instance();
    if (!save) return death ? 100.0f : 1.0f;
    return death ? save->EnergyParkourDeathReduce : save->EnergyParkourReduce;
}
} // namespace

void GameController::onCreate() {
    Static = this;
    // The timers are started by name, so a name has to be bound here before ON_GAME_Start asks for
    // it.
    bind("GenerateObstacles", &GameController::GenerateObstacles);
    bind("GeneratePowerUps", &GameController::GeneratePowerUps);
}

void GameController::onDestroy() {
    // A newer controller may already have taken Static, and it must keep it.
    if (Static == this) Static = nullptr;
    // The run's speed-up ends with the run's scene, however it is left.
    world().time().setTimeScale(1);
}

void GameController::onStart() { LayStartRoad(); }

void GameController::onEnable() { currentGameState = RunnerGameState::Ready; }

void GameController::onDisable() {
    cancelInvoke();
    // The handler holds this controller's address while the event is static, so one left behind
    // could call into an object that is gone. Token 0 means nothing is subscribed.
    if (flyCoinCleanup_) PlayerController::DestroyUpCoins.remove(flyCoinCleanup_);
    flyCoinCleanup_ = 0;
}

PlayerInfo* GameController::runningProfile() const {
    // The dog on show is charged from the moment the scene opens, menus included.
    if (const ShowCurrentPlayer* shown = ShowCurrentPlayer::main.get())
        if (PlayerInfo* profile = shown->GetCurrentPlayer()) return profile;
    // Used when no dog is on show or the shown one has no profile. The result can still be null,
    // so callers must check it.
    eng::Object* dog = player.get();
    return dog ? dog->getComponent<PlayerInfo>() : nullptr;
}

void GameController::onUpdate() {
    if (currentGameState == RunnerGameState::Playing) {
        if (eng::Object* dog = player.get()) {
            const float z = dog->transform().position().z;
            // This asks for road every 25 units although a piece is 60 long, so the road outgrows
            // the dog until the distance check in CreateNewWay holds it back.
            if (z - lastPlayerPosition > 25) {
                CreateNewWay();
                lastPlayerPosition = z;
            }
            // The next change is counted from where the dog is now: with 900, a change at z 903
            // puts the next one past 1803. The half-distance test keeps a dog that starts far
            // behind zero from changing worlds near the origin: from -600 the mark is 300, which
            // is not above 450, so that change is skipped.
            if (worldChangeDistance > 0 && z > nextWorldChange_) {
                nextWorldChange_ = z + worldChangeDistance;
                if (z > worldChangeDistance * 0.5f) ChangeWorld();
            }
        }
    }
    // Running costs energy in every state while the run controller is on.
    time_energyadd += world().time().delta();
    // The clock goes back to zero rather than down by 2, so the overshoot is dropped and one very
    // long frame is charged once.
    if (time_energyadd >= 2) {
        time_energyadd = 0;
        if (PlayerInfo* profile = runningProfile()) profile->SetEnergy(-energyCost(false));
    }
}

void GameController::GameReady(PlayerController* pc) {
    currentWorld = 0;
    StartWorldOffset = 0;
    world().time().setTimeScale(1);
    // A controller passed in brings its own dog; without one, the chosen dog is instantiated from
    // AllPlayers.
    if (pc) {
        player = &pc->object();
    } else {
        const int i = GameData::CurrentScenePlayer;
        // The choice is kept in GameData across scenes, so it may not fit this scene's list. A bad
        // one is reset to 0 for later readers too, and the list is tested again below because even
        // entry 0 can be missing.
        const bool valid = i >= 0 && static_cast<std::size_t>(i) < AllPlayers.size() && AllPlayers[i];
        if (!valid) {
            world().log().warning("No runner dog " + std::to_string(i) + "; the first one runs");
            GameData::CurrentScenePlayer = 0;
        }
        if (!AllPlayers.empty() && AllPlayers[static_cast<std::size_t>(GameData::CurrentScenePlayer)])
            player = &world().instantiate(*AllPlayers[static_cast<std::size_t>(GameData::CurrentScenePlayer)]);
    }
    eng::Object* dog = player.get();
    // Without a dog no timer, camera target or coin cleanup is set up.
    if (!dog) return;
    lastPlayerPosition = dog->transform().position().z;
    nextWorldChange_ = lastPlayerPosition + worldChangeDistance;
    world().log().info("playername------------------------");
    world().log().info("PlayerName = " + dog->name());

    ON_GAME_Start();
    CoinMultipler = storedCount(world().prefs(), "2XMultiplier", 0, 16);
    if (eng::Camera* camera = eng::Camera::main(world())) mainCameraTrans = &camera->object();
    // GameReady may be called again with no disable in between; dropping the old token keeps
    // DestroyFlyCoins from being subscribed twice.
    if (flyCoinCleanup_) PlayerController::DestroyUpCoins.remove(flyCoinCleanup_);
    flyCoinCleanup_ = PlayerController::DestroyUpCoins.add([this] { DestroyFlyCoins(); });
    cameraScript = PlayerCamera::Static;
    eng::ifLive(cameraScript, [dog](PlayerCamera& c) { c.targetTrans = dog->findChild("CameraTarget"); });
    TotalProjectileCount = 20;
    obstacleGen = ObstacleGenerator::Static;
}

void GameController::ON_GAME_Start() {
    // A restart never stacks a second copy of a timer on the first.
    cancelInvoke("GenerateObstacles");
    cancelInvoke("GeneratePowerUps");
    // Only start world 0 gets timed obstacles and power-ups. The pieces of the fixed course carry
    // their own obstacles.
    if (GameData::CurrentStartWorld == 0) {
        invokeRepeating("GenerateObstacles", 2, 1);
        invokeRepeating("GeneratePowerUps", 10, 20);
    }
    isStopCreateNewWay = true;
    stopObsticalIns = false;
}

void GameController::stopTimers() {
    cancelInvoke("GenerateObstacles");
    cancelInvoke("GeneratePowerUps");
    cancelInvoke("GenerateCoins");
}

void GameController::ONGameEnd() {
    AudioManager::PauseMusic();
    runnerSound("GameOver");
    stopTimers();
    isStopCreateNewWay = false;
    // The death cost comes on top of what running has already taken.
    if (PlayerInfo* profile = runningProfile()) profile->SetEnergy(-energyCost(true));
}

void GameController::ON_GAME_END() {
    // Set on this controller, while the one switched off below is found by its tag. Switching it
    // off runs onDisable, which cancels its remaining timers and drops its coin cleanup.
    stopObsticalIns = true;
    ShowADD.raise();
    if (eng::Object* o = world().findWithTag("GameController"))
        if (auto* run = o->getComponent<GameController>()) run->setEnabled(false);
}

// ---- the road

eng::Object* GameController::pickPiece(std::vector<eng::Ref<eng::Object>>& list, int first, int endExclusive) {
    const int i = world().random().range(first, endExclusive);
    // The drawn index needs checking: the fallback in CreateNewWay passes 0 to -1 when World2 is
    // empty, and a list may hold dead entries.
    if (i < 0 || static_cast<std::size_t>(i) >= list.size() || !list[static_cast<std::size_t>(i)]) {
        // Logged once per controller, since CreateNewWay can run into the same gap again and
        // again.
        if (!reportedBadIndex_) {
            reportedBadIndex_ = true;
            world().log().warning("Road piece " + std::to_string(i) + " is missing from the world's list");
        }
        return nullptr;
    }
    selectedGroundIndex = i;
    return list[static_cast<std::size_t>(i)].get();
}

// Two pieces are the least that work: fixedPiece takes a remainder by size - 1, which would be
// zero for a single piece.
bool GameController::onFixedCourse() const { return GameData::CurrentStartWorld == 1 && FixedCourse.size() >= 2; }

// Piece 0 is used for the start only. With four pieces the cycle is 3, so n of 1, 2 and 3 give
// pieces 1, 2 and 3, and n of 4 gives 1 + 3 % 3 = 1 again.
eng::Object* GameController::fixedPiece(int n) const {
    if (n <= 0) return FixedCourse.front().get();
    const std::size_t cycle = FixedCourse.size() - 1;
    return FixedCourse[1 + static_cast<std::size_t>(n - 1) % cycle].get();
}

void GameController::LayStartRoad() {
    // The menu lays this road again when the start world changes, so the earlier copies go first;
    // those already gone are skipped.
    for (const auto& piece : startRoad_) eng::ifLive(piece, [](eng::Object& o) { o.world().destroy(o); });
    startRoad_.clear();
    for (int i = 0; i < 3; ++i) {
        eng::Object* piece = nullptr;
        if (onFixedCourse()) {
            piece = fixedPiece(i);
        } else if (!World1.empty()) {
            // A short list wraps round: two pieces fill the three places as 0, 1, 0.
            piece = World1[static_cast<std::size_t>(i) % World1.size()].get();
        }
        if (!piece) continue;
        eng::Object& copy = world().instantiate(*piece, {0, 0, 60.0f * static_cast<float>(i)}, eng::Quat(1, 0, 0, 0));
        if (auto* ground = copy.getComponent<groundDestroyer>()) ground->canBeDestroyed = true;
        startRoad_.emplace_back(&copy);
    }
    // The three places are z 0, 60 and 120, so the next piece is number 3 and, with no offset and
    // 60 per piece, falls at 180.
    newWay_Index = 3;
    lastObjPosition = {0, 0, 120};
}

void GameController::CreateNewWay() {
    eng::Object* dog = player.get();
    if (!dog) return;
    // Caps how far ahead the road reaches. With the default 200 and the dog on the centre line, a
    // last piece at 120 and a dog at z 26 are 94 apart, so a piece is laid; a last piece at 360
    // and a dog at 130 are 230 apart, so none is.
    if (glm::distance(dog->transform().position(), lastObjPosition) >= distanceToStopWorlds) return;
    const float n = static_cast<float>(newWay_Index);
    float z = StartWorldOffset + 60 * n;
    eng::Object* piece = nullptr;
    if (onFixedCourse()) {
        piece = fixedPiece(newWay_Index);
    } else if (currentWorld == 0 && !World1.empty()) {
        z = StartWorldOffset + NewWayDistance * n;
        piece = pickPiece(World1, 0, static_cast<int>(World1.size()));
    } else if (currentWorld == 1 && !World2.empty()) {
        // Each step of world2_5 moves the piece by half a length: with no offset, piece 3 lies at
        // 180 for 0 and at 210 for 1.
        z = StartWorldOffset + 60 * n + 30 * static_cast<float>(world2_5);
        piece = pickPiece(World2, 0, static_cast<int>(World2.size()));
    } else if (currentWorld == 2 && !World3.empty()) {
        piece = pickPiece(World3, 0, static_cast<int>(World3.size()));
    } else if (currentWorld == 3 && !World4.empty()) {
        piece = pickPiece(World4, 0, static_cast<int>(World4.size()));
    } else {
        // An empty list falls back to the second world's pieces, all but its last.
        piece = pickPiece(World2, 0, static_cast<int>(World2.size()) - 1);
    }
    // newWay_Index stays as it is, so the next call tries the same place again and the road gets
    // no gap.
    if (!piece) return;
    lastObjPosition = {0, 0, z};
    eng::Object& copy = world().instantiate(*piece, lastObjPosition, eng::Quat(1, 0, 0, 0));
    CreatedObj = &copy;
    if (auto* ground = copy.getComponent<groundDestroyer>()) ground->canBeDestroyed = true;
    // While no new obstacles may come (a flight), a piece that brings its own comes bare.
    if (stopObsticalIns)
        for (eng::Object* child : copy.children())
            if (child->compareTag("Destroy")) world().destroy(*child);
    ++newWay_Index;
}

// ---- obstacles, power-ups, coins, debris

void GameController::GenerateObstacles() {
    // The timer goes on ticking while the flag is up, so obstacles come back on the first tick
    // after it falls.
    if (stopObsticalIns) return;
    eng::ifLive(ObstacleGenerator::Static, [](ObstacleGenerator& g) { g.CreateNewObstacle(); });
}

void GameController::GeneratePowerUps() {
    if (powerUps.empty() || lanePositions.empty()) return;
    const auto& pick = powerUps[static_cast<std::size_t>(world().random().range(0, static_cast<int>(powerUps.size())))];
    const float x =
        lanePositions[static_cast<std::size_t>(world().random().range(0, static_cast<int>(lanePositions.size())))];
    // Placed at the z of the last road piece laid, in a random lane. When nothing is spawned, the
    // running number is not used up.
    eng::Object* copy = ObjectPoolManager::Spawn(pick.get(), {x, 2, lastObjPosition.z});
    if (!copy) return;
    copy->setName("powerUp" + std::to_string(newPowerUp));
    ++newPowerUp;
}

void GameController::debris(const eng::Ref<eng::Object>& piece, bool& broken, eng::Ref<eng::Object>& last) {
    eng::Object* copy = ObjectPoolManager::Spawn(piece.get());
    if (!copy) return;
    // The flag belongs to PlayerController and is used up here, so one break moves one copy, to 2
    // units ahead of the player. With the flag down the copy stays where Spawn put it.
    if (broken) {
        copy->transform().setPosition(PlayerController::thisPosition + eng::Vec3(0, 0, 2));
        broken = false;
    }
    last = copy; // the template's Destroy clears it away a second later
}

void GameController::GenerateBrokenBarrel() { debris(brokenBarrel, PlayerController::isBarrelBroken, barrel); }

void GameController::GenerateBrokenPots() { debris(brokenPot, PlayerController::isPotBroken, pot); }

void GameController::GenerateCoins_FlyMode() {
    // The stored level is held to 0 to 9, and the loop makes n - 1 rows, 80 units apart. Level 0
    // gives 11 rows, the last 880 units ahead; level 9 gives 20, the last at 1600.
    const int n = storedCount(world().prefs(), "FlyPower_Ingame", 0, 9) + 12;
    const int choices = static_cast<int>(coins_FlyMode.size()) - 1;
    if (choices <= 0) return;
    const float z = PlayerController::thisPosition.z;
    for (int i = 1; i <= n - 1; ++i) {
        const auto& pick = coins_FlyMode[static_cast<std::size_t>(world().random().range(0, choices))];
        // A dead template leaves its place empty; the rows after it keep their spacing.
        if (!pick) continue;
        // Rows are made fresh: their coins hide one by one as they are picked up.
        upCoins.emplace_back(
            &world().instantiate(*pick, {0, coinHeight, z + 80 * static_cast<float>(i)}, eng::Quat(1, 0, 0, 0)));
    }
}

void GameController::DestroyFlyCoins() {
    // Runs when DestroyUpCoins is raised. Rows that are already gone are skipped, and the emptied
    // list is ready for the next flight.
    for (const auto& row : upCoins) eng::ifLive(row, [](eng::Object& o) { ObjectPoolManager::Unspawn(o); });
    upCoins.clear();
}

} // namespace game
