/*
 * Drives the walked dog from the stick and the jump key and charges its energy as it goes. The
 * per-frame checks turn the dog, ramp its speed and keep its vertical speed in moveDirection;
 * onFixedUpdate then joins the two into one controller move per physics step. CheckIdle and
 * CheckMove hand over to each other through ChangeToMove and ChangeToIdle. A jump or a hit raises
 * a flag and schedules a named method that lowers it again.
 */
#include "game/world/PlayerOutMove.hpp"

#include <algorithm>

#include "engine/core/World.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/render/Ray.hpp"
#include "game/frame/AudioManager.hpp"
#include "game/frame/GameSaveManager.hpp"
#include "game/frame/ScreenRequests.hpp"
#include "game/frame/Singleton.hpp"
#include "game/frame/ThirdPersonCameraRig.hpp"
#include "game/ui/UIPaompt.hpp"

namespace game {

namespace {
using namespace steering;
// The probe starts this far above the feet, so ground right at the feet is found.
constexpr float kProbeLift = 0.05f;
// Resting on the ground the vertical speed stays at this (per step): enough to keep the dog
// pressed to the ground, where an ever-growing fall speed would carry it through the floor.
constexpr float kRestingFall = -0.02f;

// Callers cope with null by using a built-in cost.
GameSaveManager* save() { return Singleton<GameSaveManager>::Instance(); }
void prompt(int tag, float value) {
    eng::ifLive(UIPaompt::instance, [&](UIPaompt& p) { p.ShowPrompt(tag, value); });
}
} // namespace

PlayerOutMove::PlayerOutMove() {
    // These names must match the strings given to invoke below, which finds the methods by name.
    bind("WaitJumpEnd", &PlayerOutMove::WaitJumpEnd);
    bind("WaitShowEnergy", &PlayerOutMove::WaitShowEnergy);
    bind("WaitHitEnd", &PlayerOutMove::WaitHitEnd);
}

void PlayerOutMove::onCreate() {
    PLayerMoveBase::onCreate();
    // A controller assigned beforehand is kept; otherwise the one on the dog itself is used.
    if (!_charactercontroller) _charactercontroller = getComponent<eng::CharacterController>();
}

void PlayerOutMove::onStart() {
    PLayerMoveBase::onStart();
    // Falls are measured from here, so the start height must be known before the first CheckFall.
    lastpos = transform().position();
    ChangeToIdle();
}

void PlayerOutMove::onUpdate() {
    PLayerMoveBase::onUpdate();
    // Repeated calls are harmless: SetPlayerJump refuses while a jump runs or the dog is off the
    // ground.
    if (world().input().key(eng::Key::Space)) SetPlayerJump();
}

PlayerOutMove::Accel PlayerOutMove::GetAccel() const {
    const eng::Vec2 d = world().input().controllerDirection();
    // The stick's y enters twice, so after normalizing, straight ahead gives a forward of about
    // 0.71, while a pure sideways push gives a turn of 1 or -1. A slight push counts as much as a
    // full one, since only the direction survives.
    eng::Vec3 n{d.x, d.y, d.y};
    if (glm::length(n) > 0) n = glm::normalize(n);
    // Backing up ignores the sideways part, so the dog reverses in a straight line.
    return {n.y <= kBackAtMost ? 0.0f : -n.x, n.y, n.z};
}

// Moves the speed one step per call. A clear push forward climbs to max; a clear pull back goes
// down to half the walking speed in reverse, -0.75 by default, even in a run. In between the dog
// coasts to a stop: 0.05 becomes 0.03, 0.01, then 0.
float PlayerOutMove::SpeedToChange(float current, float max) const {
    const float y = GetAccel().forward;
    if (y >= kForwardAtLeast) return std::min(current + kSpeedStep, max);
    if (y <= kBackAtMost) return std::max(current - kSpeedStep, -0.5f * walk_speed);
    if (y >= 0) {
        const float slowed = current - kSpeedStep;
        // The clamp also turns a reverse speed straight to 0, as the branch below does with a
        // forward speed.
        return slowed <= 0 ? 0.0f : slowed;
    }
    const float slowed = current + kSpeedStep;
    return slowed >= 0 ? 0.0f : slowed;
}

void PlayerOutMove::ChangeToIdle() {
    _current_state = PlayerState::Idle;
    // Asks CheckIdle to swing the camera back behind the dog.
    is_check_toback = true;
    current_run_speed = current_walk_speed = 0;
}

void PlayerOutMove::ChangeToMove() {
    _current_state = PlayerState::Move;
    current_run_speed = current_walk_speed = 0;
}

void PlayerOutMove::setGaitBools(bool idle, bool walk, bool run, bool back) {
    eng::ifLive(m_Animation, [&](PlayerAniController& a) {
        a.PlayAnimation("Idle", idle);
        a.PlayAnimation("Walk", walk);
        a.PlayAnimation("Run", run);
        a.PlayAnimation("Back", back);
    });
}

void PlayerOutMove::fall(float dt) {
    // With the defaults a jump's 0.1 is used up after 0.5 seconds, when the dog starts to come
    // down.
    moveDirection.y -= gravity * dt;
    // The ray is cast last, only once the dog falls faster than the resting speed. Is_Jump keeps
    // the clamp away from a dog in mid-jump.
    if (moveDirection.y < kRestingFall && !Is_Jump && IsGrounded()) moveDirection.y = kRestingFall;
}

void PlayerOutMove::CheckIdle() {
    const Accel accel = GetAccel();
    if (hasInput(accel)) {
        ThirdPersonCameraRig::is_moving = true;
        ChangeToMove();
    } else {
        ThirdPersonCameraRig::is_moving = false;
    }
    if (is_check_toback)
        eng::ifLive(_camera, [&](ThirdPersonCameraRig& rig) {
            // The cast drops the fraction, so a yaw within one degree of zero counts as back in
            // place and ends the swing.
            if (static_cast<int>(rig.MotorYaw()) != 0) {
                pitch = rig.MotorPitch();
                rig.SetTargetAngles(0, pitch, kSwingBack, true);
            } else {
                rig.ClearTarget();
                is_check_toback = false;
            }
        });
    setGaitBools(true, false, false, false);
    fall(world().time().delta());
    cameraspeedleft = cameraspeedright = 0;
}

// lastpos holds the highest point since the dog last touched ground: it follows the dog upward and
// along the ground, and stays put during a fall.
void PlayerOutMove::CheckFall() {
    const eng::Vec3 at = transform().position();
    if (at.y >= lastpos.y || IsGrounded()) {
        lastpos = at;
    } else if (lastpos.y - at.y >= kFallDrop - 1e-4f) {
        // Restarting from here charges a long fall again for each further 3 units, so a drop of 7
        // costs twice. The small tolerance lets a drop of exactly 3 count despite rounding.
        lastpos = at;
        const float cost = save() ? save()->EnergyFallReduce : 20.0f;
        eng::ifLive(info, [&](PlayerInfo& i) { i.SetEnergy(-cost); });
        prompt(ScreenRequests::kEnergyStat, -cost);
    }
}

void PlayerOutMove::ChargeTimers(float dt) {
    GameSaveManager* s = save();
    time_energyadd += dt;
    if (is_can_run) {
        if (reached(time_energyadd, kRunEnergyEvery)) {
            time_energyadd = 0;
            const float cost = s ? s->EnergyRunReduce : 0.2f;
            eng::ifLive(info, [&](PlayerInfo& i) { i.SetEnergy(-cost); });
        }
        time_poweradd += dt;
        if (reached(time_poweradd, kRunPowerEvery)) {
            time_poweradd = 0;
            eng::ifLive(info, [](PlayerInfo& i) { i.SetPower(1); });
        }
    } else if (reached(time_energyadd, kWalkEnergyEvery)) {
        time_energyadd = 0;
        const float cost = s ? s->EnergyWalkReduce : 0.1f;
        eng::ifLive(info, [&](PlayerInfo& i) { i.SetEnergy(-cost); });
    }
}

void PlayerOutMove::CheckMove() {
    const float dt = world().time().delta();
    const Accel accel = GetAccel();
    CheckFall();

    // A left turn is positive in Accel but lowers the yaw, hence the minus. At full push a frame
    // of 0.02 seconds turns the dog 1.2 degrees.
    rotation_euler = {0, -accel.turn * turn_rate * dt, 0};
    snap_pos = transform().eulerAngles() + rotation_euler;
    // Pitch and roll are cleared to keep the dog upright.
    snap_pos.x = snap_pos.z = 0;
    transform().setEulerAngles(snap_pos);

    if (hasInput(accel)) {
        ThirdPersonCameraRig::is_moving = true;
    } else {
        time_add += dt;
        if (reached(time_add, kStopAfter)) {
            time_add = 0;
            ThirdPersonCameraRig::is_moving = false;
            ChangeToIdle();
            return;
        }
    }

    if (is_can_run) {
        // The other gait's speed is dropped, so switching gait builds up from a standstill.
        current_walk_speed = 0;
        current_run_speed = SpeedToChange(current_run_speed, run_speed);
    } else {
        current_run_speed = 0;
        current_walk_speed = SpeedToChange(current_walk_speed, walk_speed);
    }
    ChargeTimers(dt);
    fall(dt);

    // The longer a turn lasts, the faster the camera swings; changing side or going straight
    // starts the build-up over.
    if (accel.turn > 0) {
        cameraspeedright = std::min(cameraspeedright + kSwingGain * dt, kSwingMax);
        cameraspeedleft = 0;
    } else if (accel.turn < 0) {
        cameraspeedleft = std::min(cameraspeedleft + kSwingGain * dt, kSwingMax);
        cameraspeedright = 0;
    } else {
        cameraspeedleft = cameraspeedright = 0;
    }
}

void PlayerOutMove::onFixedUpdate() {
    // A dog that was hit is not moved at all, not even downward, until WaitHitEnd.
    if (Is_Hit) return;
    eng::CharacterController* body = _charactercontroller.get();
    if (_current_state == PlayerState::Idle) {
        // Standing still, the dog still needs its vertical speed applied to land or stay pressed
        // down.
        if (body) body->move(moveDirection);
        return;
    }
    const float speed = is_can_run ? current_run_speed : current_walk_speed;
    if (!Is_Jump) {
        if (is_can_run)
            setGaitBools(false, speed == 0, speed > 0, speed < 0);
        else
            setGaitBools(false, speed > 0, false, speed <= 0);
    }
    // No time factor here: both terms are already distances per physics step.
    if (body) body->move(transform().forward() * speed + moveDirection);
    eng::ifLive(_camera, [&](ThirdPersonCameraRig& rig) {
        pitch = rig.MotorPitch();
        const float x = GetAccel().turn;
        rig.SetTargetAngles(0, pitch, x > 0 ? cameraspeedright : x < 0 ? cameraspeedleft : kSwingBack, true);
    });
}

bool PlayerOutMove::IsGrounded() const {
    const eng::Ray down{transform().position() + eng::kUp * kProbeLift, -eng::kUp};
    const eng::LayerMask notDogs = ~world().layers().mask({"Player"});
    // The ray is longer by the lift, so it still reaches just margin below the feet.
    return eng::Physics::of(world()).raycast(down, margin + kProbeLift, notDogs, false).has_value();
}

bool PlayerOutMove::CheckObstacle() const {
    const eng::Vec3 at = transform().position();
    for (const auto& o : obstacle) {
        const eng::Object* ob = o.get();
        if (!ob) continue;
        const eng::Vec3 p = ob->transform().position();
        // Height is left out, so an obstacle above or below the dog counts as near.
        if (glm::length(eng::Vec2(p.x - at.x, p.z - at.z)) <= kObstacleReach) return true;
    }
    return false;
}

void PlayerOutMove::SetPlayerJump() {
    if (Is_Jump || !IsGrounded()) return;
    Is_Jump = true;
    // Replaces the resting fall speed; onFixedUpdate carries it into the next move.
    moveDirection.y = jumpSpeed;
    setGaitBools(false, false, false, false);
    eng::ifLive(m_Animation, [](PlayerAniController& a) { a.PlayAnimationTrigger("Jump"); });
    if (CheckObstacle()) {
        eng::ifLive(info, [](PlayerInfo& i) { i.SetAgility(3); });
        prompt(ScreenRequests::kAgilityStat, 3);
        // Only a jump near an obstacle costs energy, and the charge comes later so that its prompt
        // follows the Agility one.
        invoke("WaitShowEnergy", kJumpSeconds);
    }
    if (_jumpclip) AudioManager::PlaySound(_jumpclip);
    invoke("WaitJumpEnd", kJumpSeconds);
}

void PlayerOutMove::WaitShowEnergy() {
    const float cost = save() ? save()->EnergyJumpReduce : 2.0f;
    eng::ifLive(info, [&](PlayerInfo& i) { i.SetEnergy(-cost); });
    prompt(ScreenRequests::kEnergyStat, -cost);
}

void PlayerOutMove::SetPlayerHit() {
    // One knock-down costs energy once, however often traffic touches the dog during it.
    if (Is_Hit) return;
    const float cost = save() ? save()->EnergyCrashReduce : 10.0f;
    eng::ifLive(info, [&](PlayerInfo& i) { i.SetEnergy(-cost); });
    prompt(ScreenRequests::kEnergyStat, -cost);
    Is_Hit = true;
    setGaitBools(false, false, false, false);
    eng::ifLive(m_Animation, [](PlayerAniController& a) { a.PlayAnimationTrigger("Hit"); });
    if (_hitclip) AudioManager::PlaySound(_hitclip);
    invoke("WaitHitEnd", kHitSeconds);
}

} // namespace game
