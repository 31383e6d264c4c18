/*
 * Works out the dog's pose from formulas in each late update and writes it to the model's parts.
 * target maps the animator's state and times to a pose, onLateUpdate eases towards it from an
 * earlier one, and the result goes on top of the rest transforms that cache took before any pose
 * was written. Without those rest values one frame's turns would add to the next.
 */
#include "game/content/RunnerDogPose.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/World.hpp"
#include "game/content/PoseCurves.hpp"

namespace game {

namespace {
constexpr float kBodyMiddle = 0.55f; // above the feet, in the dog's units
// In the order of Part, which indexes this list, parts_, rest_ and pitch alike.
constexpr const char* kPaths[] = {"Model",       "Model/Body",  "Model/Neck",  "Model/Head", "Model/Tail",
                                  "Model/LegFL", "Model/LegFR", "Model/LegBL", "Model/LegBR"};
using pose_curves::smooth;
using pose_curves::wave;
} // namespace

// Sets cached_ only once every part is found, so an incomplete model is searched again at the next
// update. A missing Animator does not fail it; onLateUpdate checks for that itself.
bool RunnerDogPose::cache() {
    if (cached_) return true;
    animator_ = getComponent<eng::Animator>();
    for (int i = 0; i < kParts; ++i) {
        eng::Object* o = object().findChild(kPaths[i]);
        if (!o) return false;
        parts_[static_cast<std::size_t>(i)] = o;
        rest_[static_cast<std::size_t>(i)] = o->transform().localRotation;
    }
    modelRest_ = parts_[Model]->transform().localPosition;
    cached_ = true;
    return true;
}

RunnerDogPose::Pose RunnerDogPose::target(const std::string& state, float n, float t) const {
    Pose p;
    auto& a = p.pitch;
    // Drops the "Base Layer." prefix of 11 characters. The min keeps substr from throwing on a
    // shorter name, which becomes empty and gets the idle pose at the end.
    const std::string_view s = std::string_view(state).substr(std::min<std::size_t>(state.size(), 11));
    const float u = std::clamp(n, 0.0f, 1.0f);
    auto tuck = [&](float k) {
        a[LegFL] = a[LegFR] = -70 * k;
        a[LegBL] = a[LegBR] = 60 * k;
        a[Tail] = 30 * k;
    };
    if (s == "Run" || s == "LeftTurn" || s == "RightTurn" || s == "JetPackLand") {
        // A gallop: the front pair and the back pair reach and push half a stride apart.
        const float c = n;
        a[LegFL] = 45 * wave(c);
        a[LegFR] = 45 * wave(c + 0.08f);
        a[LegBL] = -40 * wave(c + 0.5f);
        a[LegBR] = -40 * wave(c + 0.58f);
        a[Body] = 5 * wave(c + 0.25f);
        a[Head] = -6 * wave(c);
        a[Tail] = 25 + 10 * wave(2 * c);
        p.lift.y = 0.12f * std::abs(wave(c));
        if (s == "LeftTurn") p.turn.z = 14 * std::sin(3.14159f * u);
        if (s == "RightTurn") p.turn.z = -14 * std::sin(3.14159f * u);
    } else if (s == "Jump" || s == "Double_Jump") {
        // The tuck goes from 0.1 at take-off to 1 halfway and back to 0.1, while the pitch set
        // next runs from -18 to 18 degrees.
        tuck(std::sin(3.14159f * u) * 0.9f + 0.1f);
        p.turn.x = -18 * (1 - 2 * u);
        if (s == "Double_Jump") p.turn.x -= 360 * smooth(u); // a somersault off the pad
    } else if (s == "Roll") {
        tuck(1);
        p.lift.y = 0.3f;
        p.turn.x = 360 * smooth(u);
    } else if (s == "Slide" || s == "Down") {
        a[LegFL] = a[LegFR] = -60;
        a[LegBL] = a[LegBR] = -40;
        p.lift.y = s == "Slide" ? -0.25f : 0.2f;
    } else if (s == "LeftSideHit" || s == "HitLeft") {
        p.turn.z = 20 * std::sin(3.14159f * u);
        p.turn.y = -15 * std::sin(3.14159f * u);
    } else if (s == "RightSideHit" || s == "HitRight") {
        p.turn.z = -20 * std::sin(3.14159f * u);
        p.turn.y = 15 * std::sin(3.14159f * u);
    } else if (s == "CrashBack") {
        // Knocked back onto its side, legs in the air.
        const float k = smooth(u * 1.4f);
        // k reaches 1 at u = 1 / 1.4, about 0.71, and smooth clamps it there, so the dog lies
        // still for the rest of the state.
        p.turn.z = 100 * k;
        p.turn.x = -20 * k;
        p.lift.y = 0.35f * k;
        a[LegFL] = a[LegBL] = 30 * k;
        a[LegFR] = a[LegBR] = -30 * k;
    } else if (s == "Drop") {
        // Driven by the time in the state instead of n, so the pace of the legs doesn't follow the
        // length set for the state.
        a[LegFL] = 50 * wave(t * 3);
        a[LegFR] = -50 * wave(t * 3);
        a[LegBL] = -50 * wave(t * 3 + 0.3f);
        a[LegBR] = 50 * wave(t * 3 + 0.3f);
        p.turn.x = 25;
    } else if (s == "JetPackJump" || s == "JetPackFly") {
        a[LegFL] = a[LegFR] = -35;
        a[LegBL] = a[LegBR] = 55 + 8 * wave(t * 2);
        a[Tail] = 10;
        p.turn.x = -8 + 3 * wave(t);
    } else if (s == "Sit") {
        p.turn.x = -25;
        a[LegBL] = a[LegBR] = -70;
        p.lift.y = -0.15f;
        a[Tail] = 10 * wave(2 * n);
    } else if (s == "Lie" || s == "Sleep") {
        p.lift.y = -0.35f;
        a[LegFL] = a[LegFR] = -80;
        a[LegBL] = a[LegBR] = 80;
        a[Head] = s == "Sleep" ? 25 : 0;
        a[Neck] = s == "Sleep" ? 20 : 5 * wave(n);
    } else if (s == "Fight") {
        // A play bow: chest down, tail up and wagging.
        const float k = std::sin(3.14159f * u);
        p.turn.x = 18 * k;
        a[LegFL] = a[LegFR] = -50 * k;
        a[Tail] = (40 + 20 * wave(6 * n)) * k;
    } else {
        a[Tail] = 20 + 15 * wave(n);
        a[Head] = 4 * wave(n);
        p.lift.y = 0.01f * wave(2 * n);
    }
    return p;
}

void RunnerDogPose::onLateUpdate() {
    if (!cache()) return;
    eng::Animator* animator = animator_.get();
    if (!animator) return;
    if (animator->stateSerial() != serial_) {
        serial_ = animator->stateSerial();
        // Starts from the pose last shown, even halfway through a blend, so an interrupted move
        // doesn't jump.
        from_ = out_;
        blend_ = 0;
    }
    // With a blend_time of 0.12 a frame of 0.03 adds 0.25, so four frames finish the blend. The
    // floor avoids a division by zero when blend_time is 0.
    blend_ = std::min(1.0f, blend_ + world().time().delta() / std::max(blend_time, 1e-3f));
    const Pose to = target(animator->currentStateName(), animator->normalizedTime(), animator->timeInState());
    const float k = smooth(blend_);
    out_.lift = from_.lift + (to.lift - from_.lift) * k;
    out_.turn = from_.turn + (to.turn - from_.turn) * k;
    for (std::size_t i = 0; i < kParts; ++i) out_.pitch[i] = from_.pitch[i] + (to.pitch[i] - from_.pitch[i]) * k;
    // A whole turn (roll, somersault) must not blend back the long way round.
    if (blend_ >= 1) from_ = out_;

    // The dog turns about the middle of its body, not about its feet.
    eng::Transform& model = parts_[Model]->transform();
    const eng::Quat turn = eng::quatFromEuler(out_.turn);
    const eng::Vec3 middle{0, kBodyMiddle, 0};
    // The turn alone would swing the middle away from its place, and this shift puts it back. Half
    // a turn about z takes middle from 0.55 to -0.55, so the model rises by 1.1. offset is added
    // outside the blend and acts at once.
    model.localPosition = modelRest_ + out_.lift + middle - turn * middle + offset;
    model.localRotation = rest_[Model] * turn;
    for (std::size_t i = Body; i < kParts; ++i)
        parts_[i]->transform().localRotation = rest_[i] * eng::quatFromEuler({out_.pitch[i], 0, 0});
}

} // namespace game
