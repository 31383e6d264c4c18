#pragma once
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/physics/CharacterController.hpp"
#include "game/dog/PLayerMoveBase.hpp"

namespace game {

// The walked dog in town: the stick turns it and speeds it up or backs it, the switch picks a
// walk or a run, it jumps (for Agility when near an obstacle) and traffic knocks it down. Every
// second on the move costs energy; a run builds Power; a long fall hurts.
//
// Speeds are distances per physics step, as is the vertical speed a jump gives; gravity takes
// vertical speed away per second.
class PlayerOutMove : public eng::Clonable<PlayerOutMove, PLayerMoveBase> {
public:
    // What the control direction asks for this frame; only turn and forward are used.
    struct Accel {
        float turn = 0;    // +1 full left, -1 full right (the stick's x, negated)
        float forward = 0; // +1 full forward, -1 full back
        float z = 0;
    };
    static constexpr float kSpeedStep = 0.02f; // per frame, not scaled by time
    static constexpr float kStopAfter = 0.5f;  // seconds without input before idling
    static constexpr float kFallDrop = 3.0f;   // a drop this deep hurts
    static constexpr float kObstacleReach = 2.5f;
    static constexpr float kJumpSeconds = 0.5f;
    static constexpr float kHitSeconds = 2.5f;
    static constexpr float kWalkEnergyEvery = 5;
    static constexpr float kRunEnergyEvery = 1;
    static constexpr float kRunPowerEvery = 10;

    float turn_rate = 60; // degrees per second at full sideways push
    float pitch = 20;     // camera pitch last read from the rig
    eng::Vec3 rotation_euler{0};
    eng::Ref<eng::CharacterController> _charactercontroller;
    eng::Vec3 snap_pos{0};
    bool is_check_toback = false;
    float walk_speed = 1.5f;
    float run_speed = 3;
    float time_add = 0;
    float time_energyadd = 0;
    float time_poweradd = 0;
    eng::Vec3 lastpos{0};
    float cameraspeedleft = 0; // 0 to 100
    float cameraspeedright = 0;
    float current_run_speed = 0;
    float current_walk_speed = 0;
    bool is_can_run = false;
    bool Is_Jump = false;
    eng::AudioClipPtr _jumpclip;
    std::vector<eng::Ref<eng::Object>> obstacle;
    bool Is_Hit = false;
    eng::AudioClipPtr _hitclip;
    float jumpSpeed = 0.1f;
    float gravity = 0.2f;
    float margin = 0.1f;
    eng::Vec3 moveDirection{0};

    PlayerOutMove();

    void SetPlayerJump();
    void SetPlayerHit();
    void SetIsCanRun(bool is_run) { is_can_run = is_run; }
    bool IsGrounded() const;
    bool CheckObstacle() const;
    float SpeedToChange(float current, float max) const;
    Accel GetAccel() const;

    void ChangeToIdle() override;
    void CheckIdle() override;
    void ChangeToMove() override;
    void CheckMove() override;

    void WaitJumpEnd() { Is_Jump = false; }
    void WaitShowEnergy();
    void WaitHitEnd() { Is_Hit = false; }

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    void onFixedUpdate() override;

private:
    bool hasInput(const Accel& a) const { return a.turn != 0 || a.forward != 0; }
    void CheckFall();
    void ChargeTimers(float dt);
    void fall(float dt);
    void setGaitBools(bool idle, bool walk, bool run, bool back);
};

} // namespace game
