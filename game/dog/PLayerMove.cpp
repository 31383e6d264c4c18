/*
 * Steers one dog from the control direction or toward a floor point. While idle, each frame check
 * eases the camera back behind the dog until something is pushed; while moving, it turns the dog,
 * ramps its speed and charges Power. The fixed step then moves the character controller with the
 * speed the last frame check left and picks the matching animation. Both kinds of steering pass
 * through GetAccel, so a walk point obeys the same turning and speed rules as a pad. A reached or
 * overridden point has to be dropped before GetAccel is read in a frame.
 */
#include "game/dog/PLayerMove.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/World.hpp"
#include "engine/nav/NavAgent.hpp"
#include "engine/physics/CharacterController.hpp"
#include "game/dog/PlayerAniController.hpp"
#include "game/dog/PlayerInfo.hpp"
#include "game/frame/ThirdPersonCameraRig.hpp"

namespace game {

namespace {
using namespace steering;
constexpr float kSpeedStep = 0.1f;   // per frame, not scaled by time
constexpr float kStopAfter = 0.5f;   // seconds without input before idling
constexpr float kRunChargeEvery = 1; // seconds of running per Power point
constexpr float kWalkChargeEvery = 5;
constexpr float kPointReached = 0.15f;  // metres from a walk point
constexpr float kFullTurnAngle = 30;    // degrees off course that turn at full rate
constexpr float kStraightAhead = 60;    // degrees off course within which the dog walks on
constexpr float kTurnOnTheSpot = 0.05f; // forward push while turning toward a point behind
} // namespace

void PLayerMove::onCreate() {
    PLayerMoveBase::onCreate();
    if (!agent) agent = getComponent<eng::NavAgent>();
    if (!_charactercontroller) _charactercontroller = getComponent<eng::CharacterController>();
}

void PLayerMove::onEnable() {
    PLayerMoveBase::onEnable();
    // The character controller moves a steered dog, so the path-following agent is off meanwhile.
    // This class does not switch it back on; the roster does that in enableAgent.
    eng::ifLive(agent, [](eng::NavAgent& a) { a.setEnabled(false); });
    eng::ifLive(_charactercontroller, [](eng::CharacterController& c) { c.setEnabled(true); });
}

void PLayerMove::onStart() {
    PLayerMoveBase::onStart();
    // Makes the ChangeToIdle below skip its animation, since PlayerAniController::onStart already
    // starts an idle one in the room.
    is_first_loading = true;
    ChangeToIdle();
}

void PLayerMove::WalkTo(eng::Vec3 point) {
    walk_point_ = point;
    has_walk_point_ = true;
}

void PLayerMove::followWalkPoint() {
    if (!has_walk_point_) return;
    const eng::Vec2 d = world().input().controllerDirection();
    const eng::Vec3 at = transform().position();
    // Height is left out, so a point above or below the dog's origin can still be reached. A push
    // drops the point for good, not just while it is held.
    if (d.x != 0 || d.y != 0 || std::hypot(walk_point_.x - at.x, walk_point_.z - at.z) <= kPointReached)
        has_walk_point_ = false;
}

PLayerMove::Accel PLayerMove::GetAccel() const {
    const eng::Vec2 d = world().input().controllerDirection();
    if (has_walk_point_ && d.x == 0 && d.y == 0) {
        // Steer toward the point as a pad would: turn while off course, walk while facing it.
        const eng::Vec3 at = transform().position(), ahead = transform().forward();
        // Yaw error in degrees, wrapped to (-180, 180] so the dog turns the short way: heading 170
        // with the point at -170 gives -340, then 20.
        float off = glm::degrees(std::atan2(walk_point_.x - at.x, walk_point_.z - at.z) - std::atan2(ahead.x, ahead.z));
        while (off > 180) off -= 360;
        while (off <= -180) off += 360;
        // A positive error needs a growing yaw, which CheckMove gets from a negative turn: 15
        // degrees off gives -0.5. At 90 degrees off the forward push is 0.05, below
        // kForwardAtLeast, so the speed drains to 0 and the dog turns where it stands.
        return {-std::clamp(off / kFullTurnAngle, -1.0f, 1.0f), std::abs(off) < kStraightAhead ? 1.0f : kTurnOnTheSpot,
                0};
    }
    // The vertical push goes in twice, so straight forward (0, 1) comes out as 0.71. The steering
    // thresholds apply to this normalized value. A zero vector is left alone, as it has no
    // direction to normalize.
    eng::Vec3 v{d.x, d.y, d.y};
    if (glm::length(v) > 0) v = glm::normalize(v);
    return {v.y <= kBackAtMost ? 0.0f : -v.x, v.y, v.z};
}

// One frame's step of the speed. Pushing forward climbs to top, pulling back falls to minus half
// the walking speed, and no push slows toward 0. A slight pull, between 0 and -0.3, eases a
// reversing dog (-0.75 becomes -0.65) but stops a forward-moving one at once.
float PLayerMove::SpeedToChange(float current, float top) const {
    const float forward = GetAccel().forward;
    if (forward >= kForwardAtLeast) return std::min(current + kSpeedStep, top);
    if (forward <= kBackAtMost) return std::max(current - kSpeedStep, -0.5f * walk_speed);
    if (forward >= 0) return std::max(current - kSpeedStep, 0.0f);
    const float slowed = current + kSpeedStep;
    return slowed >= 0 ? 0.0f : slowed;
}

void PLayerMove::ChangeToIdle() {
    _current_state = PlayerState::Idle;
    is_check_toback = true;
    current_run_speed = current_walk_speed = 0;
    if (is_first_loading)
        is_first_loading = false;
    else
        eng::ifLive(m_Animation, [](PlayerAniController& a) { a.MStartIdleAnimation(); });
}

void PLayerMove::ChangeToMove() {
    _current_state = PlayerState::Move;
    current_run_speed = current_walk_speed = 0;
}

void PLayerMove::CheckIdle() {
    followWalkPoint();
    const Accel accel = GetAccel();
    const bool input = accel.turn != 0 || accel.forward != 0;
    ThirdPersonCameraRig::is_moving = input;
    if (input) ChangeToMove();
    if (is_check_toback)
        eng::ifLive(_camera, [&](ThirdPersonCameraRig& rig) {
            // The cast drops the fraction, so less than one degree off already counts as behind
            // the dog and ends the swing.
            if (static_cast<int>(rig.MotorYaw()) != 0) {
                pitch = rig.MotorPitch();
                rig.SetTargetAngles(0, pitch, kSwingBack);
            } else {
                rig.ClearTarget();
                is_check_toback = false;
            }
        });
    cameraspeedleft = cameraspeedright = 0;
}

void PLayerMove::CheckMove() {
    followWalkPoint();
    const float dt = world().time().delta();
    const Accel accel = GetAccel();

    rotation_euler = {0, -accel.turn * turn_rate * dt, 0};
    snap_pos = transform().eulerAngles() + rotation_euler;
    snap_pos.x = snap_pos.z = 0;
    transform().setEulerAngles(snap_pos);

    if (accel.turn != 0 || accel.forward != 0) {
        ThirdPersonCameraRig::is_moving = true;
    } else {
        time_add += dt;
        if (reached(time_add, kStopAfter)) {
            time_add = 0;
            ThirdPersonCameraRig::is_moving = false;
            // The rest of the frame still runs, but without a push SpeedToChange keeps the speeds
            // just cleared at 0.
            ChangeToIdle();
        }
    }

    if (is_can_run) {
        // The gait not in use is held at 0, so switching between walking and running ramps up from
        // a standstill.
        current_walk_speed = 0;
        current_run_speed = SpeedToChange(current_run_speed, run_speed);
    } else {
        current_run_speed = 0;
        current_walk_speed = SpeedToChange(current_walk_speed, walk_speed);
    }

    // Counts all time in the move state, turning on the spot included. Both gaits share the timer:
    // after 3 seconds of walking, a switch to running charges at once.
    time_energyadd += dt;
    if (reached(time_energyadd, is_can_run ? kRunChargeEvery : kWalkChargeEvery)) {
        time_energyadd = 0;
        eng::ifLive(info, [](PlayerInfo& i) { i.SetPower(-1); });
    }

    if (accel.turn < 0) {
        // One second of turning the same way reaches full swing speed; changing sides starts again
        // from 0.
        cameraspeedright = std::min(cameraspeedright + dt * kSwingGain, kSwingMax);
        cameraspeedleft = 0;
    } else if (accel.turn > 0) {
        cameraspeedleft = std::min(cameraspeedleft + dt * kSwingGain, kSwingMax);
        cameraspeedright = 0;
    } else {
        cameraspeedleft = cameraspeedright = 0;
    }
}

void PLayerMove::onFixedUpdate() {
    if (_current_state != PlayerState::Move) return;
    const float speed = is_can_run ? current_run_speed : current_walk_speed;
    eng::ifLive(m_Animation, [&](PlayerAniController& a) {
        // Speed 0 also plays the backward walk, so that is what shows while the dog turns on the
        // spot.
        if (speed <= 0)
            a.MStartBack();
        else if (is_can_run)
            a.MStartRun();
        else
            a.MStartWalk();
    });
    eng::ifLive(_charactercontroller,
                [&](eng::CharacterController& c) { c.simpleMove(transform().forward() * speed); });
    eng::ifLive(_camera, [&](ThirdPersonCameraRig& rig) {
        pitch = rig.MotorPitch();
        const float turn = GetAccel().turn;
        rig.SetTargetAngles(0, pitch, turn < 0 ? cameraspeedright : turn > 0 ? cameraspeedleft : kSwingBack);
    });
}

} // namespace game
