#include "game/frame/ThirdPersonCameraRig.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/StaticReset.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/render/Camera.hpp"

namespace game {

bool ThirdPersonCameraRig::is_moving = false;
static const eng::StaticReset resetIsMoving{[] { ThirdPersonCameraRig::is_moving = false; }};

namespace {

// An angle in degrees, brought into (-180, 180].
float wrap(float degrees) {
    degrees = std::fmod(degrees, 360.0f);
    if (degrees > 180) degrees -= 360;
    if (degrees <= -180) degrees += 360;
    return degrees;
}

float towards(float from, float to, float maxStep) {
    const float d = to - from;
    return std::abs(d) <= maxStep ? to : from + std::copysign(maxStep, d);
}

constexpr float kReached = 0.01f; // degrees
constexpr float kNearestCamera = 0.3f;
constexpr float kRiseWhenPulledIn = 0.6f; // height gained per unit pulled in

} // namespace

void ThirdPersonCameraRig::onCreate() {
    motor_ = object().findChild(kMotorName);
    if (!camera) camera = object().getComponentInChildren<eng::Camera>(true);
    eng::ifLive(camera, [](eng::Camera& c) { c.setEnabled(false); });
}

float ThirdPersonCameraRig::MotorYaw() const {
    const eng::Object* m = motor_.get();
    return m ? wrap(m->transform().localEulerAngles().y) : 0.0f;
}

float ThirdPersonCameraRig::MotorPitch() const {
    const eng::Object* m = motor_.get();
    return m ? wrap(m->transform().localEulerAngles().x) : 0.0f;
}

void ThirdPersonCameraRig::SetTargetAngles(float yaw, float pitch, float speed, bool clearWhenReached) {
    hasTarget_ = true;
    targetYaw_ = wrap(yaw);
    targetPitch_ = pitch;
    targetSpeed_ = std::max(0.0f, speed);
    clearWhenReached_ = clearWhenReached;
}

void ThirdPersonCameraRig::SetSteered(eng::Object& dog, bool steered) {
    std::erase_if(steered_, [&dog](const eng::Ref<eng::Object>& d) { return !d || d.get() == &dog; });
    if (steered) steered_.emplace_back(dog);
}

bool ThirdPersonCameraRig::steered(const eng::Object& target) const {
    return std::any_of(steered_.begin(), steered_.end(),
                       [&target](const eng::Ref<eng::Object>& d) { return d.get() == &target; });
}

void ThirdPersonCameraRig::setLive(bool live) {
    if (live_ == live) return;
    live_ = live;
    eng::ifLive(camera, [&](eng::Camera& c) { c.setEnabled(live); });
}

void ThirdPersonCameraRig::onLateUpdate() {
    eng::Object* target = anchor.get();
    const bool present = target && target->activeInHierarchy();
    const bool steering = present && steered(*target);
    const bool live = present && (!onlyWhileSteering || steering);
    const bool snap = live && (!live_ || target != lastAnchor_.get());
    setLive(live);
    eng::ifLive(controlPad, [&](eng::Object& pad) {
        if (pad.activeSelf() != (live && steering)) pad.setActive(live && steering);
    });
    if (!live) return;
    lastAnchor_ = target;
    const float dt = world().time().delta();
    follow(*target, dt, snap);
    placeCamera(dt, snap);
}

void ThirdPersonCameraRig::follow(const eng::Object& target, float dt, bool snap) {
    const eng::Vec3 at = target.transform().position();
    const float anchorYaw = target.transform().eulerAngles().y;
    eng::Transform& rig = transform();
    if (snap) {
        rig.setPosition(at);
        lastAnchorYaw_ = anchorYaw;
    } else {
        rig.setPosition(glm::mix(rig.position(), at, 1.0f - std::exp(-followSharpness * dt)));
    }
    rig.setRotation(eng::quatFromEuler({0, anchorYaw, 0}));

    eng::Object* m = motor_.get();
    if (!m) return;
    // The rig turned with the anchor; the motor turns back by as much, so the view keeps its
    // heading and lags behind the turn until a target swings it round.
    float yaw = wrap(MotorYaw() - wrap(anchorYaw - lastAnchorYaw_));
    float pitch = MotorPitch();
    lastAnchorYaw_ = anchorYaw;
    dragByHand(yaw, pitch);
    if (hasTarget_) {
        const float step = targetSpeed_ * dt;
        yaw = wrap(yaw + towards(0, wrap(targetYaw_ - yaw), step));
        pitch = towards(pitch, targetPitch_, step);
        if (clearWhenReached_ && std::abs(wrap(targetYaw_ - yaw)) < kReached &&
            std::abs(targetPitch_ - pitch) < kReached)
            hasTarget_ = false;
    }
    pitch = std::clamp(pitch, minPitch, maxPitch);
    m->transform().localPosition = {0, height, 0};
    m->transform().setLocalEulerAngles({pitch, yaw, 0});
}

void ThirdPersonCameraRig::dragByHand(float& yaw, float& pitch) const {
    // While the dog is steered one finger is steering it (the pad or the room), so only a second
    // finger turns the view. Touches on widgets never reach the loop below.
    const eng::Input& input = world().input();
    if (is_moving && input.fingerCount() < 2) return;
    const eng::Touch* drag = nullptr;
    for (const eng::Touch& t : input.touches())
        if (t.phase == eng::TouchPhase::Moved) {
            drag = &t;
            break;
        }
    if (!drag) return;
    yaw = wrap(yaw + drag->deltaPosition.x * dragDegreesPerPixel);
    pitch -= drag->deltaPosition.y * dragDegreesPerPixel;
}

void ThirdPersonCameraRig::placeCamera(float dt, bool snap) {
    eng::Camera* cam = camera.get();
    const eng::Object* m = motor_.get();
    if (!cam || !m) return;
    const eng::Vec3 pivot = m->transform().position();
    const eng::Quat turn = m->transform().rotation();
    const eng::Vec3 back = -(turn * eng::kForward);
    // A wall between the dog and the camera pulls it in at once; it eases back out.
    float wanted = distance;
    if (auto hit = eng::Physics::of(world()).raycast({pivot, back}, distance + wallMargin, blockingLayers, false))
        wanted = std::max(kNearestCamera, hit->distance - wallMargin);
    if (snap || wanted < cameraDistance_)
        cameraDistance_ = wanted;
    else
        cameraDistance_ = glm::mix(cameraDistance_, wanted, 1.0f - std::exp(-followSharpness * dt));
    // Pulled in, it also rises and looks down at the dog, so a wall at its back never leaves the
    // whole screen to the dog's tail.
    const float lift = (distance - cameraDistance_) * kRiseWhenPulledIn;
    eng::Transform& t = cam->transform();
    t.setPosition(pivot + back * cameraDistance_ + eng::kUp * lift);
    if (lift > 1e-4f)
        t.lookAt(pivot);
    else
        t.setRotation(turn);
}

} // namespace game
