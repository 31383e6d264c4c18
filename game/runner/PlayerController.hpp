/*
 * Declares the dog's tunable numbers, its run state and the calls other scripts make on it.
 * ProgressBar reads the indicator flags to decide which bars drain, and calls the matching
 * switch-off or reset method when a bar is empty. RunnerAutoPilot reads the state and the current
 * lane, then calls the side-moving methods. The static inline members have one copy for the whole
 * program, so their values outlast a single dog object.
 */
#pragma once
#include <array>
#include <string>

#include "engine/anim/Animator.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "game/runner/RunnerTypes.hpp"

namespace eng {
// Forward declarations are enough while this header just holds Refs to these types; code that uses
// their members has to include the full headers.
class Camera;
class CharacterController;
} // namespace eng

namespace game {

class PlayerObstacleCheck;

// The running dog: three lanes, jumps, rolls, the jetpack, pickups and crashes. It moves in the
// physics step; InputController and the course's pads ask it to jump and change lane.
class PlayerController : public eng::Clonable<PlayerController> {
public:
    // The values run from 0 to 2, the same range as currentLane and the indexes of LanesPositions.
    enum class PlayerLane { one = 0, two = 1, three = 2 };

    static eng::Ref<PlayerController> Static;

    eng::Ref<eng::Animator> playerAnimator;
    float speed = 7;
    float jumpSpeed = 8;
    float powerJumpSpeed = 3;
    float gravity = 20;
    eng::Vec3 moveDirection{0};
    eng::Ref<eng::CharacterController> controller;
    float StandingHeight = 1.4f, DownHeight = 0.8f;
    // Taken as capsule centres with the heights above, the standing and down pairs keep the bottom
    // at the same level: -0.29 - 1.4 / 2 = -0.99 and -0.59 - 0.8 / 2 = -0.99. Changing a height
    // without its centre would move the feet.
    eng::Vec3 StandingPosition{0, -0.29f, 0}, DownPosistion{0, -0.59f, 0}, flyPosition{0, -0.29f, 0};
    int Coin = 0;
    eng::Ref<eng::Object> powerObj_JetPack, powerObj_Magnet;
    int hitCount = 3;
    PlayerStates CurrentState = PlayerStates::PlayerAlive;
    std::string runState = "Base Layer.Run";
    std::string downStateValue2 = "Base Layer.Roll";
    std::string downStateValue1 = "Base Layer.Slide";
    std::string downStateValue3 = "Base Layer.Down";
    std::string Double_Jump = "Base Layer.Double_Jump";
    std::string deadState = "Base Layer.CrashBack";
    std::string flyState = "Base Layer.JetPackFly";
    eng::Ref<PlayerObstacleCheck> ObstacleCheck;
    float presentSpeed = 7;
    eng::Ref<eng::Camera> m_Camera;
    eng::Vec3 offset_Drop{0, -20, 0};
    float MinimumWorldHeight = 0.99f;
    float tilt = 6;
    float lastTimeColliderChange = 0;
    float flyHeight = 0.99f, flySpeed = 0.04f;
    int animTag = 0;
    // The x of each lane, indexed by currentLane. The auto pilot casts its rays from these values,
    // so moving a lane here also moves where it looks.
    std::array<float, 3> LanesPositions{-2.2f, 0, 2.2f};
    float laneShiftSpeed = 0.25f;
    float targetLanePosition = 0, lanePosition = 0;
    // Has to stay within 0 to 2, because readers index LanesPositions with it unchecked. It starts
    // at 1, the middle lane at x 0, in step with the zero lane positions above.
    int currentLane = 1, lastLane = 1;
    eng::Ref<eng::Object> lastHitObj;
    // While a flag is set, ProgressBar keeps draining that bar. A flag left set on an empty bar
    // would have the end method called again each playing frame.
    bool isMagnetIndicator = false, isMultiplierIndicator = false, isFlyModeIndicator = false,
         isJumpModeIndicator = false;
    int barrelPotTouche_Count = 0;
    float lastTriggerJumpTime = -1;
    int num = 0;
    float lastDownAnimPlayTime = -10;

    static inline eng::Event<> switchOnMagnetPower, switchOFFMagnetPower, DestroyUpCoins;
    static inline eng::Vec3 thisPosition{0};
    static inline bool doubleJump = false, powerJump = false;
    static inline eng::Vec3 barrelPosition{0}, potPosition{0};
    static inline bool isBarrelBroken = false, isPotBroken = false;
    static inline bool isPlayerDead = false;

    void onCreate() override;
    void onStart() override;
    void onDestroy() override;
    void onFixedUpdate() override;
    void onUpdate() override;
    void onTriggerEnter(eng::Collider& other) override;
    void onControllerHit(const eng::ControllerHit& hit) override;

    eng::Routine PlayerReadyGo();
    // RunnerAutoPilot calls this only when a lane with a lower index exists, and RightSideMoving
    // only when a higher one does.
    void LeftSideMoving();
    void RightSideMoving();
    void Slide_Roll();
    void RespwanPlayer();
    void switchOffMagnet();
    void switchOffMultiplier();
    void PowerJumpReset();
    void JetPackPowerReset();
    static bool IsMouseOverUI();

    // The animator's current state, empty without one.
    const std::string& animState() const;

private:
    void trigger(const std::string& name);
    void decrement(const char* key);
    void alive(float dt);
    void flying(float dt);
    void tapIdleDog();
    void jumpSound();
    void hitReaction();
    void countSmash();
    void ResetSmashCount();
    void setCapsule(const eng::Vec3& centre, float height);
    void deadlyHit(eng::Collider& collider, const std::string& tag);
    eng::Object* crashObject(eng::Object& hit);
    void RemoveDestroyObjects();
    void RemoveLastHit();
    void GameOverScreen();
    void RespawnRun();
    eng::Routine DropRoutine();
    eng::Routine DropAfter(float seconds);
};

} // namespace game
