#include "game/content/DogPose.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/World.hpp"
#include "game/content/DogAnimation.hpp"
#include "game/content/DogModel.hpp"
#include "game/content/PoseCurves.hpp"

namespace game {

namespace {

using eng::Quat;
using eng::Vec3;
using Pose = DogPose::Pose;
using Rig = DogPose::Rig;

using eng::kPi;
using eng::kTau;
// The body as DogModel builds it: its spine 0.04 above the hip joints, the round of the rump
// centred 0.16 behind the middle, the body's radius.
constexpr float kHipBelowSpine = 0.04f;
constexpr float kRumpBehindCentre = 0.16f;

using enum DogAnimation::Clip;

constexpr const char* kPartPaths[DogPose::kPartCount] = {
    "Model/Body", "Model/Neck",  "Model/Head",  "Model/Head/EarL", "Model/Head/EarR",
    "Model/Tail", "Model/LegFL", "Model/LegFR", "Model/LegBL",     "Model/LegBR"};

constexpr int kLegs[] = {DogPose::LegFL, DogPose::LegFR, DogPose::LegBL, DogPose::LegBR};

// The gaits: how far each leg swings either side of upright (front, back) and the share of the
// cycle its paw is planted.
struct Gait {
    float swingFront;
    float swingBack;
    float duty;
};
constexpr Gait kWalk{24, 22, 0.62f};
constexpr Gait kWalkBack{18, 16, 0.62f};
constexpr Gait kRun{40, 36, 0.38f};

// Cycles follow the ground speed: a planted paw must travel back exactly as fast as the body
// goes forward, or the feet slide.
constexpr float kMaxCycleSpeed = 3;
constexpr float kGroundSpeedSmoothing = 8; // 1/s: the steered body moves in physics steps

using pose_curves::clamp01;
using pose_curves::smooth;
using pose_curves::wave;
float fract(float x) { return x - std::floor(x); }
// 0 before a, 1 after b, eased between.
float ramp(float x, float a, float b) { return smooth((x - a) / (b - a)); }
// Eases in over [a, b], holds, eases out over [c, d].
float window(float x, float a, float b, float c, float d) { return ramp(x, a, b) * (1 - ramp(x, c, d)); }
// A quick start and a slower settle, at its height at `peak`.
float flinch(float n, float peak) { return n < peak ? smooth(n / peak) : 1 - smooth((n - peak) / (1 - peak)); }

Vec3 lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * t; }

// Builds one frame's target pose for a clip at time t (seconds) and n (play-throughs).
class Builder {
public:
    Builder(const Rig& rig, bool hangingEars, Pose& p) : rig_(rig), hanging_(hangingEars), p_(p) {}

    void build(int clip, float t, float n) {
        const float u = clamp01(n); // one-shots hold their end
        switch (clip) {
        case IdleA: idleA(fract(n)); break;
        case IdleB: idleB(fract(n)); break;
        case IdleC: idleC(t, fract(n)); break;
        case Walk: walk(fract(n), false); break;
        case WalkBack: walk(fract(n), true); break;
        case Run: run(fract(n)); break;
        case HitLeft: hitSide(t, u, -1); break;
        case HitRight: hitSide(t, u, 1); break;
        case HitFront: hitFront(t, u); break;
        case HitBack: hitBack(t, u); break;
        case SitDown: sit(smooth(u)); break;
        case Sitting: sitting(fract(n)); break;
        case StandUp: sit(1 - smooth(u)); break;
        case StartEat: eat(smooth(u)); break;
        case Eating: eating(fract(n)); break;
        case EatEnd: eat(1 - smooth(u)); break;
        case Listen: listen(fract(n)); break;
        case Speak: speak(fract(n)); break;
        case Jump: jump(u); break;
        case Hit: knockedDown(t, u); break;
        default: groundAll(); break;
        }
    }

private:
    Vec3 shoulder() const { return {0, rig_.restPos[DogPose::LegFL].y, rig_.restPos[DogPose::LegFL].z}; }
    Vec3 hip() const { return {0, rig_.restPos[DogPose::LegBL].y, rig_.restPos[DogPose::LegBL].z}; }

    // Turns the torso about a point of the model rather than the body's middle.
    void turnTorsoAbout(const Vec3& pivot, const Vec3& degrees) {
        p_.torsoTurn += degrees;
        const Vec3 arm = pivot - rig_.centre;
        p_.torsoMove += arm - eng::quatFromEuler(degrees) * arm;
    }

    Vec3 joint(int part) const {
        return rig_.centre + eng::quatFromEuler(p_.torsoTurn) * (rig_.restPos[part] + p_.move[part] - rig_.centre) +
               p_.torsoMove;
    }

    // Moves a leg along the torso's up so its lowest paw corner sits `lift` above the floor;
    // `weight` below 1 lets the leg hang free (in the air).
    void ground(int leg, float lift = 0, float weight = 1) {
        const Quat torso = eng::quatFromEuler(p_.torsoTurn);
        const Quat r = torso * eng::quatFromEuler(p_.turn[leg]);
        const float heel = (r * Vec3(0, -rig_.reach, -0.04f)).y;
        const float toe = (r * Vec3(0, -rig_.reach, 0.09f)).y;
        const float sole = joint(leg).y + std::min(heel, toe);
        const float up = std::max((torso * eng::kUp).y, 0.3f);
        p_.move[leg].y += weight * (lift - sole) / up;
    }
    void groundAll() {
        for (int leg : kLegs) ground(leg);
    }

    // +1 perked up and forward, -1 laid flat back.
    void ear(int part, float side, float k) {
        const float up = std::max(k, 0.0f);
        const float back = std::max(-k, 0.0f);
        Vec3& e = p_.turn[part];
        if (hanging_) {
            e.x += -20 * up + 28 * back;
            e.z += side * 30 * up;
        } else {
            e.x += 10 * up - 45 * back;
            e.z += -side * 6 * up;
        }
    }
    void ears(float k) { earsLR(k, k); }
    void earsLR(float left, float right) {
        ear(DogPose::EarL, -1, left);
        ear(DogPose::EarR, 1, right);
    }

    // Tail: raise (positive) or tuck (negative), and a side to side wag.
    void tail(float lift, float wagDegrees, float wagCycles) {
        p_.turn[DogPose::Tail].x += lift;
        p_.turn[DogPose::Tail].y += wagDegrees * wave(wagCycles);
    }

    void breathe(float cycles, float depth = 1) {
        const float b = wave(cycles);
        p_.torsoMove.y += 0.004f * depth * b;
        p_.torsoTurn.x += -0.6f * depth * b;
        p_.turn[DogPose::Neck].x += -1.5f * depth * wave(cycles + 0.1f);
    }

    // Standing easy: breathing, a look about and a happy wag.
    void idleA(float n) {
        breathe(2 * n);
        p_.turn[DogPose::Head].y += 6 * wave(n);
        p_.turn[DogPose::Head].x += 2 * wave(2 * n + 0.25f);
        tail(10, 28, 7 * n);
        const float twitch = window(n, 0.55f, 0.58f, 0.61f, 0.66f);
        earsLR(0.1f * wave(n), 0.1f * wave(n) + 0.8f * twitch);
        groundAll();
    }

    // Looks right, lifting a front paw, then left with a curious tilt.
    void idleB(float n) {
        const float right = window(n, 0.05f, 0.2f, 0.4f, 0.55f);
        const float left = window(n, 0.5f, 0.65f, 0.85f, 0.97f);
        const float paw = window(n, 0.12f, 0.22f, 0.36f, 0.48f);
        const float yaw = 42 * (right - left);
        breathe(2 * n, 0.7f);
        p_.torsoTurn.y += 0.12f * yaw;
        p_.torsoTurn.z += 2 * (left - right);
        p_.turn[DogPose::Neck].y += 0.4f * yaw;
        p_.turn[DogPose::Head].y += 0.6f * yaw;
        p_.turn[DogPose::Head].x += -6 * (right + left);
        p_.turn[DogPose::Head].z += -10 * left;
        ears(0.7f * (right + left));
        tail(12, 14, 4 * n);
        p_.turn[DogPose::LegFR].x += -45 * paw;
        groundAll();
        ground(DogPose::LegFR, 0.07f * paw, paw); // held up, off the floor
    }

    // Nose to the floor, sniffing side to side.
    void idleC(float t, float n) {
        const float down = window(n, 0.0f, 0.17f, 0.8f, 0.97f);
        turnTorsoAbout(hip(), {4 * down, 0, 0});
        p_.turn[DogPose::Neck].x += 50 * down * rig_.headDrop;
        p_.turn[DogPose::Neck].y += 16 * wave(2 * n) * down;
        p_.turn[DogPose::Head].x += (30 * rig_.headDrop + 4 * wave(t * 7)) * down;
        p_.turn[DogPose::Head].z += 6 * wave(2 * n) * down;
        ears(0.3f * down);
        tail(8 + 14 * down, 18, 8 * n);
        groundAll();
    }

    // Diagonal pairs step together: front left with back right, then the other two.
    void walk(float n, bool back) {
        const float phase = back ? 1 - n : n;
        const Gait& g = back ? kWalkBack : kWalk;
        const float offsets[] = {0.0f, 0.5f, 0.5f, 0.0f}; // FL, FR, BL, BR
        for (int i = 0; i < 4; ++i) {
            const bool front = i < 2;
            stride(kLegs[i], fract(phase + offsets[i]), front ? g.swingFront : g.swingBack, g.duty, 0.04f);
        }
        p_.torsoMove.y += 0.006f * wave(2 * n + 0.25f);
        p_.torsoTurn.z += 1.5f * wave(n);
        p_.turn[DogPose::Head].x += 2.5f * wave(2 * n);
        if (back) {
            p_.turn[DogPose::Neck].x += 14;
            ears(-0.4f);
            tail(-18, 8, n);
        } else {
            ears(0.1f * wave(2 * n));
            tail(10, 20, n);
        }
        for (int leg : kLegs) stanceGround(leg);
    }

    // A bounding gallop: the back legs push, the front legs reach, the body rocks and lifts.
    void run(float n) {
        const float offsets[] = {0.5f, 0.58f, 0.0f, 0.08f}; // FL, FR, BL, BR
        for (int i = 0; i < 4; ++i)
            stride(kLegs[i], fract(n + offsets[i]), i < 2 ? kRun.swingFront : kRun.swingBack, kRun.duty, 0.07f);
        p_.torsoTurn.x += 7 * wave(n);
        p_.torsoMove.y += 0.02f * (0.5f - 0.5f * std::cos(2 * kTau * n));
        p_.turn[DogPose::Neck].x += -8 - 4 * wave(n);
        p_.turn[DogPose::Head].x += 6 + 4 * wave(n);
        ears(-0.5f);
        tail(-4, 10, 2 * n);
        for (int leg : kLegs) stanceGround(leg);
    }

    // One leg's stride: planted and sweeping back for `duty` of the cycle, then lifted forward.
    void stride(int leg, float u, float swing, float duty, float lift) {
        float pitch, up;
        if (u < duty) {
            pitch = -swing + 2 * swing * (u / duty);
            up = 0;
        } else {
            const float s = (u - duty) / (1 - duty);
            pitch = swing - 2 * swing * smooth(s);
            up = lift * std::sin(kPi * s);
        }
        p_.turn[leg].x += pitch;
        lift_[leg - DogPose::LegFL] = up;
    }
    void stanceGround(int leg) { ground(leg, lift_[leg - DogPose::LegFL]); }

    // Touched on one side (-1 left, +1 right): shies away, looks round at the hand, then wags.
    void hitSide(float t, float n, float side) {
        const float e = flinch(n, 0.15f);
        const float happy = window(n, 0.3f, 0.45f, 0.8f, 1.0f);
        p_.torsoMove.x += -side * 0.035f * e;
        p_.torsoMove.y += -0.015f * e;
        p_.torsoTurn.z += side * 9 * e;
        p_.torsoTurn.y += -side * 6 * e;
        p_.turn[DogPose::Neck].y += side * 16 * e;
        p_.turn[DogPose::Head].y += side * 28 * e;
        p_.turn[DogPose::Head].z += -side * 8 * e;
        ears(-0.9f * e + 0.4f * happy);
        tail(-22 * e + 10 * happy, 26 * happy, t * 4);
        groundAll();
    }

    // Touched on the face: pulls the head back, rocks back on its haunches.
    void hitFront(float t, float n) {
        const float e = flinch(n, 0.15f);
        const float happy = window(n, 0.3f, 0.45f, 0.8f, 1.0f);
        turnTorsoAbout(hip(), {-5 * e, 0, 0});
        p_.torsoMove.z += -0.04f * e;
        p_.turn[DogPose::Neck].x += -18 * e;
        p_.turn[DogPose::Head].x += -10 * e;
        ears(-0.9f * e + 0.4f * happy);
        tail(-10 * e + 10 * happy, 26 * happy, t * 4);
        groundAll();
    }

    // Touched on the rump: the back end dips and scoots forward, the dog looks back over its shoulder.
    void hitBack(float t, float n) {
        const float e = flinch(n, 0.15f);
        const float happy = window(n, 0.3f, 0.45f, 0.8f, 1.0f);
        turnTorsoAbout(shoulder(), {-6 * e, 0, 0});
        p_.torsoMove.z += 0.035f * e;
        p_.turn[DogPose::Neck].y += 30 * e;
        p_.turn[DogPose::Head].y += 25 * e;
        p_.turn[DogPose::Head].z += -6 * e;
        ears(-0.7f * e + 0.4f * happy);
        tail(-35 * e + 10 * happy, 26 * happy, t * 4);
        groundAll();
    }

    // Sitting by `k` (0 standing, 1 seated): the torso tips back about the shoulders until the
    // rump rests on the floor, the front legs stay upright, the back legs fold forward.
    void sit(float k) {
        const float tilt = rig_.sitTilt * k;
        turnTorsoAbout(shoulder(), {-tilt, 0, 0});
        for (int leg : {DogPose::LegFL, DogPose::LegFR}) p_.turn[leg].x += tilt;
        for (int leg : {DogPose::LegBL, DogPose::LegBR}) {
            const float side = rig_.restPos[leg].x < 0 ? -1.0f : 1.0f;
            p_.move[leg].x += side * 0.03f * k;
            const float h = joint(leg).y;
            const float fold = std::acos(std::clamp(h / rig_.reach, 0.0f, 1.0f)) * 180.0f / kPi;
            p_.turn[leg].x += tilt - fold;
            p_.turn[leg].y += side * 14 * k;
        }
        p_.turn[DogPose::Neck].x += 0.6f * tilt;
        p_.turn[DogPose::Head].x += 0.4f * tilt - 4 * k;
        tail(-10 * k, 0, 0);
        groundAll();
    }

    void sitting(float n) {
        sit(1);
        breathe(2 * n);
        const float tilt = window(n, 0.35f, 0.45f, 0.7f, 0.82f);
        p_.turn[DogPose::Head].z += 12 * tilt;
        p_.turn[DogPose::Head].y += 5 * wave(n);
        earsLR(0.5f * tilt, 0.2f * tilt);
        p_.turn[DogPose::Tail].y += 24 * wave(4 * n); // sweeps the floor
    }

    // Head down by `k`, the chest dipping a little.
    void eat(float k) {
        turnTorsoAbout(hip(), {4 * k, 0, 0});
        p_.turn[DogPose::Neck].x += 54 * k * rig_.headDrop;
        p_.turn[DogPose::Head].x += 26 * k * rig_.headDrop;
        for (int leg : {DogPose::LegFL, DogPose::LegFR}) p_.turn[leg].z += (rig_.restPos[leg].x < 0 ? -4.0f : 4.0f) * k;
        ears(0.2f * k);
        tail(6 * k, 0, 0);
        groundAll();
    }

    void eating(float n) {
        eat(1);
        p_.turn[DogPose::Head].x += 5 * wave(3 * n);
        p_.turn[DogPose::Neck].x += 3 * wave(3 * n + 0.25f);
        tail(0, 22, 5 * n);
    }

    // Head cocked one way then the other, ears up.
    void listen(float n) {
        const float tilt = window(n, 0.04f, 0.16f, 0.4f, 0.5f) - window(n, 0.54f, 0.66f, 0.9f, 1.0f);
        breathe(2 * n, 0.6f);
        p_.turn[DogPose::Neck].x += -6;
        p_.turn[DogPose::Head].x += -6;
        p_.turn[DogPose::Head].z += 18 * tilt;
        earsLR(0.9f - 0.3f * tilt, 0.9f + 0.3f * tilt);
        tail(6, 10, 2 * n);
        groundAll();
    }

    // Two barks a loop: the head snaps up, the chest lifts, the ears flap.
    void speak(float n) {
        const float u = fract(2 * n);
        const float bark = u < 0.1f ? smooth(u / 0.1f) : 1 - smooth((u - 0.1f) / 0.5f);
        turnTorsoAbout(hip(), {-3 * bark, 0, 0});
        p_.torsoMove.y += 0.006f * bark;
        p_.turn[DogPose::Neck].x += -10 * bark;
        p_.turn[DogPose::Head].x += -4 - 16 * bark;
        ears(0.5f + 0.5f * bark);
        tail(14, 24, 4 * n);
        groundAll();
    }

    // Crouch, spring with the legs tucked, land.
    void jump(float n) {
        const float crouch = n < 0.15f ? smooth(n / 0.15f) : 1 - smooth((n - 0.15f) / 0.1f);
        const float air = window(n, 0.15f, 0.3f, 0.7f, 0.95f);
        p_.torsoMove.y += -0.04f * crouch;
        p_.torsoTurn.x += air * (-10 + 18 * n);
        p_.turn[DogPose::LegFL].x += -55 * air;
        p_.turn[DogPose::LegFR].x += -50 * air;
        p_.turn[DogPose::LegBL].x += 50 * air;
        p_.turn[DogPose::LegBR].x += 45 * air;
        p_.turn[DogPose::Neck].x += -10 * air;
        ears(-0.6f * air);
        tail(20 * air, 0, 0);
        for (int leg : kLegs) ground(leg, 0, 1 - air);
    }

    // Knocked over onto its side for a moment, legs paddling, then back up.
    void knockedDown(float t, float n) {
        const float down = ramp(n, 0.0f, 0.1f) * (1 - ramp(n, 0.72f, 0.95f));
        const float paddle = window(n, 0.2f, 0.3f, 0.6f, 0.7f);
        p_.torsoTurn.z += -78 * down;
        p_.torsoMove.y += (0.16f - rig_.centre.y) * down;
        p_.torsoMove.x += 0.08f * down;
        for (int i = 0; i < 4; ++i) {
            p_.turn[kLegs[i]].x += 22 * wave(t * 3 + 0.25f * static_cast<float>(i)) * paddle;
            p_.turn[kLegs[i]].z += -20 * down; // splayed clear of the floor
        }
        p_.turn[DogPose::Neck].z += 35 * down;
        p_.turn[DogPose::Head].z += 20 * down;
        ears(-0.6f * down);
        tail(-20 * down, 0, 0);
        for (int leg : kLegs) ground(leg, 0, 1 - down);
    }

    const Rig& rig_;
    bool hanging_;
    Pose& p_;
    float lift_[4] = {0, 0, 0, 0};
};

void mix(Pose& out, const Pose& a, const Pose& b, float t) {
    out.torsoTurn = lerp(a.torsoTurn, b.torsoTurn, t);
    out.torsoMove = lerp(a.torsoMove, b.torsoMove, t);
    for (int i = 0; i < DogPose::kPartCount; ++i) {
        out.turn[i] = lerp(a.turn[i], b.turn[i], t);
        out.move[i] = lerp(a.move[i], b.move[i], t);
    }
}

} // namespace

float DogPose::CycleGroundSpeed(int clip, float reach) {
    const Gait* g = clip == Walk ? &kWalk : clip == Run ? &kRun : clip == WalkBack ? &kWalkBack : nullptr;
    const float length = DogAnimation::ClipLength(clip);
    if (!g || length <= 0) return 0;
    const float swing = 0.5f * (g->swingFront + g->swingBack) * kPi / 180.0f;
    return 2 * reach * std::sin(swing) / (g->duty * length);
}

void DogPose::matchCycleToGround(eng::Animator& a) {
    const float dt = world().time().delta();
    const Vec3 at = object().transform().position();
    const float yaw = object().transform().eulerAngles().y;
    if (tracking_ && dt > 0) {
        // Turning on the spot moves the paws too: the legs stand about half a body from the middle.
        const float turned = std::remainder(yaw - lastYaw_, 360.0f) * kPi / 180.0f;
        const float moved = glm::length(eng::Vec2(at.x - lastAt_.x, at.z - lastAt_.z)) +
                            std::fabs(turned) * std::fabs(rig_.restPos[LegFL].z) * worldScale_;
        const float k = 1 - std::exp(-kGroundSpeedSmoothing * dt);
        groundSpeed_ += (moved / dt - groundSpeed_) * k;
    }
    tracking_ = true;
    lastAt_ = at;
    lastYaw_ = yaw;

    const float natural = CycleGroundSpeed(clip_, rig_.reach * worldScale_);
    if (natural > 0) {
        a.speed = std::min(groundSpeed_ / natural, kMaxCycleSpeed);
        drivesSpeed_ = true;
    } else if (drivesSpeed_) {
        a.speed = 1;
        drivesSpeed_ = false;
    }
}

bool DogPose::cache() {
    cached_ = true;
    animator_ = getComponent<eng::Animator>();
    for (int i = 0; i < kPartCount; ++i) {
        eng::Object* o = object().findChild(kPartPaths[i]);
        parts_[i] = o;
        if (o) {
            rig_.restPos[i] = o->transform().localPosition;
            rig_.restRot[i] = o->transform().localRotation;
        }
    }
    if (!parts_[Body] || !parts_[Head] || !parts_[LegFL] || !parts_[LegBL]) return false;
    // Without a neck the head turns at its own joint.
    if (!parts_[Neck]) rig_.restPos[Neck] = rig_.restPos[Head];
    rig_.reach = rig_.restPos[LegFL].y; // the paws stand on the model's floor
    if (const eng::Object* model = parts_[LegFL]->parent(); model && rig_.reach > 0)
        worldScale_ = (parts_[LegFL]->transform().position().y - model->transform().position().y) / rig_.reach;
    rig_.centre = {0, rig_.reach + kHipBelowSpine, 0};
    // Short legs bring the head nearer the floor: it need not go as far down.
    rig_.headDrop = std::clamp((rig_.reach - 0.1f) / 0.2f, 0.4f, 1.0f);

    // Tip back about the shoulders until the round of the rump touches the floor.
    const Vec3 rump = Vec3(0, rig_.centre.y, -kRumpBehindCentre) - Vec3(0, rig_.reach, rig_.restPos[LegFL].z);
    const float a = -rump.z, b = rump.y, drop = rig_.reach - DogModel::kBodyRadius;
    const float r = std::sqrt(a * a + b * b);
    const float tilt = std::asin(std::clamp(drop / r, 0.0f, 1.0f)) + std::atan2(b, a);
    rig_.sitTilt = std::clamp(tilt * 180.0f / kPi, 8.0f, 42.0f);
    return true;
}

void DogPose::onLateUpdate() {
    if (!cached_) cache();
    eng::Animator* a = animator_.get();
    if (!a || !parts_[Body]) return;

    if (a->stateSerial() != serial_) {
        serial_ = a->stateSerial();
        clip_ = DogAnimation::ClipOf(a->currentStateName());
        from_ = out_;
        blendTime_ = 0;
    }
    blendTime_ += world().time().delta();
    matchCycleToGround(*a);

    Pose target;
    Builder(rig_, hanging_ears, target).build(clip_, a->timeInState(), a->normalizedTime());
    const float w = blend_time > 0 ? smooth(blendTime_ / blend_time) : 1.0f;
    if (w >= 1)
        out_ = target;
    else
        mix(out_, from_, target, w);
    apply(out_);
}

void DogPose::apply(const Pose& p) {
    const Quat torso = eng::quatFromEuler(p.torsoTurn);
    const auto place = [&](int i, const Vec3& pos, const Quat& rot) {
        if (eng::Object* o = parts_[i].get()) {
            o->transform().localPosition = pos;
            o->transform().localRotation = rot;
        }
    };
    const auto onTorso = [&](int i) {
        return rig_.centre + torso * (rig_.restPos[i] + p.move[i] - rig_.centre) + p.torsoMove;
    };

    for (int i : {Body, Tail, LegFL, LegFR, LegBL, LegBR})
        place(i, onTorso(i), torso * eng::quatFromEuler(p.turn[i]) * rig_.restRot[i]);

    const Vec3 neckAt = onTorso(Neck);
    const Quat neck = torso * eng::quatFromEuler(p.turn[Neck]);
    place(Neck, neckAt, neck * rig_.restRot[Neck]);
    place(Head, neckAt + neck * (rig_.restPos[Head] - rig_.restPos[Neck] + p.move[Head]),
          neck * eng::quatFromEuler(p.turn[Head]) * rig_.restRot[Head]);
    for (int i : {EarL, EarR}) place(i, rig_.restPos[i] + p.move[i], eng::quatFromEuler(p.turn[i]) * rig_.restRot[i]);
}

} // namespace game
