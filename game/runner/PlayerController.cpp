/*
 * Runs the dog: the physics step acts on CurrentState, swipes change currentLane, and collisions
 * bring pickups and crashes. Animator state names steer part of the logic, such as the low
 * capsule, so the animation states and this code must agree. ObstacleGenerator reads the static
 * position and death flag, while power-ups also set state on the HUD, the camera and coinControl.
 * A crash stops the run and leads to an end screen; RespwanPlayer clears up, and RespawnRun sets
 * the dog running a second later. The last four methods undo the power-ups that onTriggerEnter
 * starts.
 */
#include "game/runner/PlayerController.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/World.hpp"
#include "engine/physics/CharacterController.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/UiProgressBar.hpp"
#include "game/content/RunnerDogPose.hpp"
#include "game/frame/ObjectPoolManager.hpp"
#include "game/frame/PrefsKey.hpp"
#include "game/runner/Ace_IngameUiControl.hpp"
#include "game/runner/GameController.hpp"
#include "game/runner/InputController.hpp"
#include "game/runner/ObstacleGenerator.hpp"
#include "game/runner/PlayerCamera.hpp"
#include "game/runner/PlayerObstacleCheck.hpp"
#include "game/runner/ProgressBar.hpp"
#include "game/runner/RunnerSoundController.hpp"
#include "game/runner/coinControl.hpp"

namespace game {

eng::Ref<PlayerController> PlayerController::Static;

namespace {
// animState returns a reference, so its empty answer needs a string that outlives the call.
const std::string kNoState;

void withPanel(void (Ace_IngameUiControl::*fn)()) {
    eng::ifLive(Ace_IngameUiControl::Static, [fn](Ace_IngameUiControl& p) { (p.*fn)(); });
}

// The HUD's icon of a power-up.
void showIndicator(eng::Ref<eng::Object> Ace_IngameUiControl::*icon, bool on) {
    eng::ifLive(Ace_IngameUiControl::Static, [icon, on](Ace_IngameUiControl& p) { eng::setActive(p.*icon, on); });
}

// A power-up's bar is full again when it ends.
void refill(eng::Ref<eng::UiProgressBar> ProgressBar::*bar) {
    eng::ifLive(ProgressBar::main,
                [bar](ProgressBar& b) { eng::ifLive(b.*bar, [](eng::UiProgressBar& p) { p.value = 1; }); });
}
} // namespace

void PlayerController::onCreate() {
    Static = this;
    // The delayed calls below go by these names, so a name here must match the one given to invoke
    // and cancelInvoke.
    bind("ResetSmashCount", &PlayerController::ResetSmashCount);
    bind("RemoveLastHit", &PlayerController::RemoveLastHit);
    bind("GameOverScreen", &PlayerController::GameOverScreen);
    bind("RespawnRun", &PlayerController::RespawnRun);
    bind("RemoveDestroyObjects", &PlayerController::RemoveDestroyObjects);
    if (!playerAnimator) playerAnimator = getComponent<eng::Animator>();
    if (!ObstacleCheck) ObstacleCheck = getComponent<PlayerObstacleCheck>();
}

void PlayerController::onDestroy() {
    if (Static == this) Static = nullptr;
}

void PlayerController::onStart() {
    eng::setActive(powerObj_JetPack, false);
    eng::setActive(powerObj_Magnet, false);
    isPlayerDead = false;
    // What a run before this one left in the shared flags is not this run's.
    powerJump = doubleJump = false;
    isBarrelBroken = isPotBroken = false;
    coinControl::isONMagetPower = false;
    controller = getComponent<eng::CharacterController>();
    if (eng::Object* cam = world().find("Main Camera")) m_Camera = cam->getComponent<eng::Camera>();
    offset_Drop = {0, -20, 0};
    CurrentState = PlayerStates::PlayerAlive;
    world().time().setTimeScale(1);
    // Both lane values start at the dog's own x, so the first step eases from where it stands
    // instead of jumping.
    lanePosition = targetLanePosition = transform().position().x;
    thisPosition = transform().position();
}

const std::string& PlayerController::animState() const {
    eng::Animator* a = playerAnimator.get();
    return a ? a->currentStateName() : kNoState;
}

void PlayerController::trigger(const std::string& name) {
    eng::ifLive(playerAnimator, [&](eng::Animator& a) { a.setTrigger(name); });
}

// Mission counters run downwards and have no floor here: a key that was never stored goes from 0
// to -1.
void PlayerController::decrement(const char* key) {
    eng::Prefs& prefs = world().prefs();
    prefs.setInt(key, prefs.getInt(key, 0) - 1);
}

eng::Routine PlayerController::PlayerReadyGo() {
    trigger("Run");
    if (GameData::CurrentStartWorld == 1) LanesPositions = {-2, 0, 2};
    eng::ifLive(GameController::Static, [](GameController& g) { g.currentGameState = RunnerGameState::Playing; });
    CurrentState = PlayerStates::PlayerAlive;
    co_await eng::nextFrame();
}

// ---- the physics step

void PlayerController::onFixedUpdate() {
    // Published before this step's move, so readers of the static see where the dog was when the
    // step began.
    thisPosition = transform().position();
    const float dt = world().time().fixedDelta();
    switch (CurrentState) {
    case PlayerStates::PlayerAlive: alive(dt); break;
    // PlayerDead lasts until the next physics step; Idle then keeps the dog still and lets
    // onUpdate take taps.
    case PlayerStates::PlayerDead: CurrentState = PlayerStates::Idle; break;
    case PlayerStates::fly: flying(dt); break;
    default: break;
    }
}

void PlayerController::alive(float dt) {
    eng::Time& time = world().time();
    const float now = static_cast<float>(time.time());
    if (animState() == deadState) trigger("Run");
    // The game speeds up by 0.001 per second of physics time, so going from 1 to the cap of 1.4
    // takes 400 such seconds.
    time.setTimeScale(std::clamp(time.timeScale() + dt * 0.001f, 0.0f, 1.4f));
    // Remembered on each running step, because flying() overwrites speed and JetPackPowerReset
    // needs the old value.
    presentSpeed = speed;

    // Running off a high edge plays the fall.
    const eng::LayerMask notDog = ~world().layers().mask({"Player"});
    // The mask leaves out the dog's own layer. The ray reaches 5 units, so the fall plays for
    // ground between 2.8 and 5 below, at most once a second.
    const auto below = eng::Physics::of(world()).raycast({transform().position(), -transform().up()}, 5, notDog, false);
    if (below && below->distance > 2.8f && animState() == runState && now - lastDownAnimPlayTime > 1 &&
        animState() != Double_Jump) {
        trigger("Down");
        lastDownAnimPlayTime = now;
    }

    // The clamp keeps the array index valid whatever currentLane holds.
    targetLanePosition = LanesPositions[static_cast<std::size_t>(std::clamp(currentLane, 0, 2))];
    // Closes a fixed share of the gap per physics step, so the sideways move starts fast and
    // settles gently.
    lanePosition += (targetLanePosition - lanePosition) * laneShiftSpeed;

    eng::CharacterController* body = controller.get();
    InputController* input = InputController::Static.get();
    if (body && body->isGrounded()) {
        // The FlyMode pickup raises this flag; the first grounded step lowers it again.
        eng::ifLive(GameController::Static, [](GameController& g) { g.stopObsticalIns = false; });
        // Forward speed grows with the square of speed: at speed 7 and a step of 0.02 it is 0.02 *
        // 10 * 7 * 7 = 9.8 units per second. The assignment also drops the fall speed built up in
        // the air, where the last grounded velocity carries on.
        moveDirection = transform().forward() * (dt * 10 * speed) * speed;
        const bool jumpAsked = input && input->isJump;
        if (doubleJump || jumpAsked) {
            // The jump shoe comes first and also uses up a pending doubleJump, so one landing
            // gives one jump.
            if (powerJump) {
                trigger("JumpPower");
                moveDirection.y = jumpSpeed + powerJumpSpeed;
                if (input) input->isJump = false;
                doubleJump = false;
            } else if (doubleJump) {
                // A jump pad gives the same height as the shoe, without needing it.
                doubleJump = false;
                if (input) input->isJump = false;
                if (animState() != Double_Jump) trigger("JumpPower");
                moveDirection.y = jumpSpeed + powerJumpSpeed;
            } else {
                trigger("Jump");
                jumpSound();
                // Only the plain jump counts for this mission; the two power jumps skip it.
                decrement("MissionJumpCount");
                if (input) input->isJump = false;
                moveDirection.y = jumpSpeed;
            }
        }
    }
    moveDirection.y -= gravity * dt;
    if (body) {
        body->move(moveDirection * dt);
    } else {
        transform().translate(moveDirection * dt);
    }
    // Stopping here keeps the height that deadlyHit gave the dog.
    if (CurrentState != PlayerStates::PlayerAlive) return; // the move crashed the dog

    eng::Vec3 p = transform().position();
    if (p.y < MinimumWorldHeight) {
        p.y = MinimumWorldHeight;
        // Downward speed is dropped at the floor, but a jump that has just started keeps its
        // upward speed.
        moveDirection.y = std::max(moveDirection.y, 0.0f);
    }
    // The eased lane value decides x, so any sideways push from the controller's move is
    // discarded.
    p.x = lanePosition;
    transform().setPosition(p);

    // The low capsule while sliding or rolling; the tall one comes back at most every 3.2 s.
    if (animState() == downStateValue1 || animState() == downStateValue2) {
        setCapsule(DownPosistion, DownHeight);
    } else if (now - lastTimeColliderChange > 3.2f) {
        setCapsule(StandingPosition, StandingHeight);
        lastTimeColliderChange = now;
    }
}

// The flight step applies no gravity and leaves the time scale alone. Of the controller's move
// only z survives, since x comes from the lane and y from flyHeight.
void PlayerController::flying(float dt) {
    eng::ifLive(PlayerCamera::Static, [](PlayerCamera& c) { c.currentCam = PlayerCamera::Cam::flyModeCam; });
    targetLanePosition = LanesPositions[static_cast<std::size_t>(std::clamp(currentLane, 0, 2))];
    lanePosition += (targetLanePosition - lanePosition) * laneShiftSpeed;
    speed = 14;
    // Climbs from the height stored at pickup towards 14, a fixed share of the rest per step.
    flyHeight += (14 - flyHeight) * flySpeed;
    // Forward is read with the rotation cleared; otherwise the tilt set further down would steer
    // the dog off its straight course.
    transform().setEulerAngles({0, 0, 0});
    moveDirection = transform().forward() * (dt * 10 * speed) * speed;
    if (eng::CharacterController* body = controller.get()) {
        body->move(moveDirection * dt);
    } else {
        transform().translate(moveDirection * dt);
    }
    transform().setEulerAngles({0, lanePosition * tilt, 0});
    const eng::Vec3 p = transform().position();
    transform().setPosition({lanePosition, flyHeight, p.z});
    setCapsule(flyPosition, StandingHeight);
    if (animState() != flyState) trigger("JetPackFly");
}

void PlayerController::setCapsule(const eng::Vec3& centre, float height) {
    eng::ifLive(controller, [&](eng::CharacterController& c) {
        c.center = centre;
        c.height = height;
    });
}

void PlayerController::jumpSound() {
    // Dogs 1 to 5 have a voice of their own; any other number plays just the jump sound.
    const int dog = GameData::CurrentScenePlayer;
    if (dog >= 1 && dog <= 5) runnerSound("dog" + std::to_string(dog));
    runnerSound("Jump");
}

// ---- every frame: taps on the idle dog

void PlayerController::onUpdate() {
    // Taps count only after a crash has settled into Idle, and not when they land on the
    // interface.
    if (CurrentState != PlayerStates::Idle) return;
    if (!world().input().pointerUp() || IsMouseOverUI()) return;
    tapIdleDog();
}

bool PlayerController::IsMouseOverUI() { return PrefsKey::IsPointerOverInterface(); }

void PlayerController::tapIdleDog() {
    eng::Camera* camera = m_Camera.get();
    if (!camera) return;
    const auto hit = eng::Physics::of(world()).raycast(camera->screenPointToRay(world().input().pointerPosition()));
    if (!hit || !hit->collider->object().compareTag("Player")) return;
    runnerSound("dog1");
    static const char* const kPoses[] = {"ToFight", "ToSleep", "ToSit", "ToLie"};
    // The poses go round in order: a tag of 3 gives ToLie and 4 starts again with ToFight.
    trigger(kPoses[animTag % 4]);
    ++animTag;
    world().log().info("animTag = " + std::to_string(animTag));
}

// ---- lanes

void PlayerController::LeftSideMoving() {
    // The empty callback only asks whether the reference is live. A blocked side comes before the
    // state and lane checks, and leaves currentLane as it is.
    if (eng::ifLive(ObstacleCheck, [](PlayerObstacleCheck&) {}) && ObstacleCheck->CheckLeftSide()) {
        if (animState() == runState) trigger("LeftSideHit");
        return;
    }
    if (CurrentState == PlayerStates::PlayerDead || CurrentState == PlayerStates::Idle) return;
    // Lanes run from 0 on the left to 2 on the right, so a dog in lane 0 has nowhere to go and no
    // swipe is counted.
    if (currentLane != 1 && currentLane != 2) return;
    lastLane = currentLane;
    currentLane -= 1;
    decrement("MissionswipeLeftCount");
    if (animState() == runState) trigger("LeftTurn");
    runnerSound("swipe");
}

void PlayerController::RightSideMoving() {
    if (eng::ifLive(ObstacleCheck, [](PlayerObstacleCheck&) {}) && ObstacleCheck->CheckRightSide()) {
        if (animState() == runState) trigger("RightSideHit");
        return;
    }
    if (CurrentState == PlayerStates::PlayerDead || CurrentState == PlayerStates::Idle) return;
    // Mirror of the left move: 0 goes to 1, 1 goes to 2, and lane 2 refuses.
    if (currentLane != 0 && currentLane != 1) return;
    lastLane = currentLane;
    currentLane += 1;
    decrement("MissionswipeRightCount");
    if (animState() == runState) trigger("RightTurn");
    runnerSound("swipe");
}

// Only starts the animation and sound. alive() lowers the capsule once the animator reports one of
// the down states.
void PlayerController::Slide_Roll() {
    trigger("Roll");
    runnerSound("roll");
}

// ---- pickups

void PlayerController::onTriggerEnter(eng::Collider& other) {
    eng::Object& o = other.object();
    GameController* game = GameController::Static.get();
    Ace_IngameUiControl* panel = Ace_IngameUiControl::Static.get();
    auto indicator = [&](const char* text) {
        if (panel) panel->ShowPowerIndicatorAnim(text);
    };
    if (tagHas(o, "Coin")) {
        // The coin is sent to the player instead of being unspawned here, hence the early return
        // below.
        if (auto* coin = o.getComponent<coinControl>()) coin->MoveToPlayer();
        eng::ifLive(RunnerSoundController::Static, [](RunnerSoundController& s) { s.playCoinSound(); });
        decrement("MissionCoinsCount");
        if (panel) panel->inGameCoinCount = Coin;
        ++Coin;
        return;
    }
    if (o.compareTag("Magnet")) {
        indicator("Magnet Power");
        // What is switched on here has its counterpart in switchOffMagnet; a new effect needs a
        // line in both.
        eng::setActive(powerObj_Magnet, true);
        runnerSound("PickUp");
        decrement("MissionMagnetPowerCount");
        showIndicator(&Ace_IngameUiControl::magnetIndicator, true);
        isMagnetIndicator = true;
        switchOnMagnetPower.raise();
        coinControl::isONMagetPower = true;
    } else if (o.compareTag("Multiplier")) {
        indicator(" Score Multiplier");
        runnerSound("PickUp");
        decrement("Mission2XPowerCount");
        showIndicator(&Ace_IngameUiControl::multiplierIndicator, true);
        // Pickups stack: 1 becomes 2, and a second one makes it 4, until switchOffMultiplier loads
        // the stored value again.
        if (panel) panel->multiplierValue *= 2;
        isMultiplierIndicator = true;
    } else if (o.compareTag("Projectile") || o.name() == "Projectile") {
        if (game) game->TotalProjectileCount += 10;
        if (panel && game) panel->UpdateProjectileCountText(game->TotalProjectileCount);
        runnerSound("PickUp");
        o.setActive(false);
    } else if (o.compareTag("JumpMode")) {
        indicator("Jump Shoe");
        runnerSound("PickUp");
        powerJump = true;
        decrement("MissionJumpPowerCount");
        showIndicator(&Ace_IngameUiControl::playerInJumpIndicator, true);
        isJumpModeIndicator = true;
    } else if (o.compareTag("FlyMode")) {
        indicator(" JetPack Power");
        eng::setActive(powerObj_JetPack, true);
        CurrentState = PlayerStates::fly;
        // Flight starts at the present height, so the climb in flying() has no jump.
        flyHeight = transform().position().y;
        runnerSound("PickUp");
        eng::ifLive(RunnerSoundController::Static, [](RunnerSoundController& s) {
            eng::ifLive(s.jetPackSound, [](eng::AudioSource& a) { a.volume = 0.5f; });
        });
        decrement("MissionFlyPowerCount");
        // One second into the flight, the objects tagged Destroy are cleared away.
        invoke("RemoveDestroyObjects", 1);
        showIndicator(&Ace_IngameUiControl::playerInFlyIndicator, true);
        isFlyModeIndicator = true;
        trigger("JetPackJump");
        if (game) {
            game->GenerateCoins_FlyMode();
            game->stopObsticalIns = true;
        }
        eng::ifLive(ObstacleGenerator::Static, [](ObstacleGenerator& g) { g.index = 0; });
    } else if (o.compareTag("Barrel")) {
        decrement("MissionDestroyBarrelCount");
        isBarrelBroken = true;
        barrelPosition = o.transform().position();
        if (game) game->GenerateBrokenBarrel();
        hitReaction();
        world().log().info("Barrel Count  " + std::to_string(barrelPotTouche_Count));
        countSmash();
        ObjectPoolManager::Unspawn(o);
        return;
    } else if (o.compareTag("Pots")) {
        decrement("MissionDestroyPotsCount");
        isPotBroken = true;
        potPosition = o.transform().position();
        if (game) game->GenerateBrokenPots();
        hitReaction();
        countSmash();
        ObjectPoolManager::Unspawn(o);
        return;
    } else {
        // Leaving here keeps triggers with other tags in the world, as the line below unspawns
        // whatever reaches it.
        return;
    }
    ObjectPoolManager::Unspawn(o); // a power-up is used up
}

void PlayerController::hitReaction() {
    // The draw is -1, 0 or 1, so HitRight comes up about one time in three.
    trigger(world().random().range(-1, 2) < 0 ? "HitRight" : "HitLeft");
    runnerSound("Pot");
}

// Counts barrels and pots together and ends the run when hitCount is reached before a reset. With
// a hitCount of 3, the third smash is deadly, while a reset after the second starts again from 0.
// This death brings up the continue screen at once, without the delay of a crash.
void PlayerController::countSmash() {
    ++barrelPotTouche_Count;
    invoke("ResetSmashCount", 5);
    if (barrelPotTouche_Count < hitCount) return;
    CurrentState = PlayerStates::PlayerDead;
    isPlayerDead = true;
    trigger("CrashBack");
    eng::ifLive(GameController::Static, [](GameController& g) { g.ONGameEnd(); });
    withPanel(&Ace_IngameUiControl::ContinueScreen);
}

void PlayerController::ResetSmashCount() { barrelPotTouche_Count = 0; }

// ---- crashes

void PlayerController::onControllerHit(const eng::ControllerHit& hit) {
    if (!hit.collider) return;
    eng::Object& o = hit.collider->object();
    const std::string& tag = o.tag();
    if (tag.empty() || tagHas(o, "Undefined")) return;
    if (tag == "DoubleJump") {
        const float now = static_cast<float>(world().time().time());
        // The pad's collider is switched off and repeats within 0.1 seconds are ignored, so one
        // contact gives one jump. alive() performs it on the next grounded step.
        if (now - lastTriggerJumpTime > 0.1f) {
            hit.collider->setEnabled(false);
            lastTriggerJumpTime = now;
            doubleJump = true;
            eng::ifLive(InputController::Static, [](InputController& i) { i.isJump = true; });
            runnerSound("jumpTrigger");
        }
        return;
    }
    const bool alwaysDeadly = tag == "NoRoad" || tag == "Animals" || tag == "Attacker" || tag == "Obstacle";
    const bool carDeadly =
        tag == "Car" && (CurrentState == PlayerStates::PlayerAlive || CurrentState == PlayerStates::fly ||
                         CurrentState == PlayerStates::powerJump);
    if (!alwaysDeadly && !carDeadly) return;
    deadlyHit(*hit.collider, tag);
}

// Finds the object that RemoveLastHit will take away. In world 1 it checks the hit object and up
// to three of its ancestors for "Pf_" in the name, and gives null if none has it; elsewhere the
// root is taken.
eng::Object* PlayerController::crashObject(eng::Object& hit) {
    if (GameData::CurrentStartWorld != 1) return hit.root();
    eng::Object* o = &hit;
    for (num = 0; o && num < 4; ++num, o = o->parent())
        if (nameHas(*o, "Pf_")) return o;
    return nullptr;
}

void PlayerController::deadlyHit(eng::Collider& collider, const std::string& tag) {
    // A dead or idle dog is past crashing: one death, one charge, one end screen.
    if (CurrentState == PlayerStates::PlayerDead || CurrentState == PlayerStates::Idle) return;
    eng::Object& o = collider.object();
    lastHitObj = crashObject(o);
    runnerSound("hit");
    runnerSound("dog1");
    // A dog in the Double_Jump animation survives the hit: the sounds have played, but the state
    // is unchanged and no removal is scheduled.
    if (animState() == Double_Jump) return;
    CurrentState = PlayerStates::PlayerDead;
    isPlayerDead = true;
    // Heights of the crash rule are the dog's feet above the road; its pivot is its middle.
    eng::Vec3 p = transform().position();
    // Feet at 2 are set down on the road, at 4 they stay, and at 7 they come down to 4.4.
    const float feet = p.y - MinimumWorldHeight;
    if (feet < 3) {
        p.y = MinimumWorldHeight;
    } else if (feet >= 6) {
        p.y = MinimumWorldHeight + 4.4f;
    }
    transform().setPosition(p);
    runnerSound("yun");
    if (tag == "NoRoad") {
        trigger("Drop");
        // A gap lifts the dog by 3 and lets the model fall after half a second. This path ends in
        // GameEnd, while other crashes go through GameOverScreen to the continue screen.
        transform().translate({0, 3, 0});
        startRoutine(DropAfter(0.5f));
    } else {
        trigger("CrashBack");
        invoke("GameOverScreen", 1.5f);
    }
    eng::ifLive(GameController::Static, [](GameController& g) { g.ONGameEnd(); });
    world().log().info("incoming = " + o.name());
    // The road piece behind a NoRoad hit stays in place; other obstacles are removed so that they
    // don't block a continued run.
    if (tag != "NoRoad") invoke("RemoveLastHit", 1.5f);
}

void PlayerController::GameOverScreen() {
    runnerSound("GameOver");
    withPanel(&Ace_IngameUiControl::ContinueScreen);
}

void PlayerController::RemoveLastHit() {
    eng::ifLive(lastHitObj, [](eng::Object& o) { ObjectPoolManager::Unspawn(o); });
}

eng::Routine PlayerController::DropAfter(float seconds) {
    co_await eng::seconds(seconds);
    co_await DropRoutine();
}

eng::Routine PlayerController::DropRoutine() {
    // The model falls through the gap; the pose, which places the model every frame, carries
    // the fall as its offset.
    RunnerDogPose* pose = getComponent<RunnerDogPose>();
    eng::Object* model = object().findChild("Model");
    const eng::Vec3 start = model ? model->transform().localPosition : eng::Vec3(0);
    float k = 0;
    while (k < 1) {
        // The step is smallest at both ends and largest halfway: the factor is 0.05 at k = 0 and
        // 0.55 at k = 0.5. Without the 0.05, k would never leave 0. Unscaled time keeps the fall's
        // pace independent of the time scale.
        k += (0.5f - std::abs(0.5f - k) + 0.05f) * world().time().unscaledDelta() * 5;
        // The last step may carry k past 1; the cap makes the fall end exactly at offset_Drop.
        const eng::Vec3 fall = offset_Drop * std::min(k, 1.0f);
        if (pose) {
            pose->offset = fall;
        } else if (model) {
            model->transform().localPosition = start + fall;
        }
        co_await eng::nextFrame();
    }
    runnerSound("GameOver");
    withPanel(&Ace_IngameUiControl::GameEnd);
}

// ---- respawn and power-up ends

void PlayerController::RemoveDestroyObjects() {
    for (eng::Object* o : world().findAllWithTag("Destroy")) ObjectPoolManager::Unspawn(*o);
}

void PlayerController::RespwanPlayer() {
    // A continue that comes before the end screen stops it from coming up over the new run.
    cancelInvoke("GameOverScreen");
    // A drop still under way would otherwise go on to show the GameEnd screen over the new run.
    stopAllRoutines();
    RemoveDestroyObjects();
    isPlayerDead = false;
    // Takes back the fall that DropRoutine left in the pose.
    if (auto* pose = getComponent<RunnerDogPose>()) pose->offset = eng::Vec3(0);
    // Asking twice for a respawn leaves one pending restart, counted from the later call.
    cancelInvoke("RespawnRun");
    invoke("RespawnRun", 1);
    world().time().setTimeScale(1);
}

// Second half of the respawn. CurrentState stays as the crash left it until now, which keeps
// ObstacleGenerator from placing groups in the meantime.
void PlayerController::RespawnRun() {
    // Also replaces the flight speed of 14 if the dog crashed in the air.
    speed = 7;
    trigger("Run");
    CurrentState = PlayerStates::PlayerAlive;
    eng::ifLive(GameController::Static, [](GameController& g) { g.ON_GAME_Start(); });
    Ace_IngameUiControl::isGameEnd = false;
    // The next group is placed from a point 40 ahead of the dog, leaving it room to get going.
    eng::ifLive(ObstacleGenerator::Static, [](ObstacleGenerator& g) { g.resetObstacles(); });
}

void PlayerController::switchOffMagnet() {
    coinControl::isONMagetPower = false;
    isMagnetIndicator = false;
    eng::setActive(powerObj_Magnet, false);
    refill(&ProgressBar::magnetProgressBar);
    showIndicator(&Ace_IngameUiControl::magnetIndicator, false);
    switchOFFMagnetPower.raise();
}

void PlayerController::switchOffMultiplier() {
    isMultiplierIndicator = false;
    refill(&ProgressBar::multiplierProgressBar);
    showIndicator(&Ace_IngameUiControl::multiplierIndicator, false);
    eng::ifLive(Ace_IngameUiControl::Static, [this](Ace_IngameUiControl& p) {
        // Loads the stored base value instead of halving, which undoes any number of stacked
        // pickups.
        p.multiplierValue = static_cast<float>(storedIngameValue(world().prefs(), "MultiplierCount_Ingame"));
    });
}

// Ends the high jump of the shoe; a pending doubleJump from a pad is left alone.
void PlayerController::PowerJumpReset() {
    powerJump = false;
    isJumpModeIndicator = false;
    showIndicator(&Ace_IngameUiControl::playerInJumpIndicator, false);
    refill(&ProgressBar::jumpModeProgressbar);
}

void PlayerController::JetPackPowerReset() {
    eng::ifLive(PlayerCamera::Static, [](PlayerCamera& c) { c.currentCam = PlayerCamera::Cam::NormalCam; });
    showIndicator(&Ace_IngameUiControl::playerInFlyIndicator, false);
    refill(&ProgressBar::flyModeProgressBar);
    isFlyModeIndicator = false;
    trigger("JetPackLand");
    eng::setActive(powerObj_JetPack, false);
    eng::ifLive(RunnerSoundController::Static, [](RunnerSoundController& s) {
        eng::ifLive(s.jetPackSound, [](eng::AudioSource& a) { a.volume = 0; });
    });
    CurrentState = PlayerStates::PlayerAlive;
    // Back to the running speed that alive() last saved before the flight.
    speed = presentSpeed;
    transform().setEulerAngles({0, 0, 0});
    // The dog has travelled on during the flight, so the cursor is set again relative to where it
    // lands.
    eng::ifLive(ObstacleGenerator::Static, [](ObstacleGenerator& g) { g.resetObstacles(); });
    DestroyUpCoins.raise();
}

} // namespace game
