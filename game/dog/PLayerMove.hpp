#pragma once
#include "engine/nav/NavAgent.hpp"
#include "engine/physics/CharacterController.hpp"
#include "game/dog/PLayerMoveBase.hpp"

namespace game {

// The player's steering of the current dog in the living room, from the control direction (the
// on-screen pad, the arrow keys or a gamepad): push forward to speed up, pull back to back up,
// push sideways to turn, while the camera rig swings round behind the dog. Enabled by the roster
// only while the player steers.
class PLayerMove : public eng::Clonable<PLayerMove, PLayerMoveBase> {
public:
    // What the control direction asks for this frame.
    struct Accel {
        float turn = 0;    // +1 full left, -1 full right
        float forward = 0; // +1 full forward, -1 full back
        float y = 0;
    };

    float turn_rate = 60; // degrees per second at full sideways push
    float pitch = 20;     // camera pitch last read from the rig
    eng::Vec3 rotation_euler{0};
    eng::Ref<eng::NavAgent> agent;
    eng::Ref<eng::CharacterController> _charactercontroller;
    bool is_first_loading = false;
    eng::Vec3 snap_pos{0};
    bool is_check_toback = false;
    float walk_speed = 1.5f;
    float run_speed = 3;
    float time_add = 0;        // seconds without input while moving
    float time_energyadd = 0;  // seconds toward the next Power charge
    float cameraspeedleft = 0; // 0 to 100
    float cameraspeedright = 0;
    float current_run_speed = 0;
    float current_walk_speed = 0;
    bool is_can_run = false;

    void SetIsCanRun(bool is_run) { is_can_run = is_run; }
    // Walks the dog to a floor point by itself until it gets there or the player steers.
    void WalkTo(eng::Vec3 point);
    bool IsWalkingToPoint() const { return has_walk_point_; }
    Accel GetAccel() const;
    float SpeedToChange(float current, float top) const;

    void onCreate() override;
    void onEnable() override;
    void onStart() override;
    void onFixedUpdate() override;

    void ChangeToIdle() override;
    void CheckIdle() override;
    void ChangeToMove() override;
    void CheckMove() override;

private:
    // Drops the point once reached or once the player steers.
    void followWalkPoint();
    eng::Vec3 walk_point_{0};
    bool has_walk_point_ = false;
};

} // namespace game
