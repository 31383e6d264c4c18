#pragma once
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Layers.hpp"
#include "engine/render/Camera.hpp"

namespace game {

// The third-person camera: the rig object follows its anchor smoothly and turns with it; its
// follow motor, the child "3rd Person FollowA", sits at `height` above the anchor and its local
// yaw and pitch place the camera around it (yaw 0 is right behind); the camera hangs `distance`
// behind the motor, pulled in where a wall is in the way.
//
// The motor keeps its world heading while the anchor turns, so the view lags behind a turning
// dog until a target angle (SetTargetAngles) swings it back. Dragging a finger over the room
// turns the motor by hand.
class ThirdPersonCameraRig : public eng::Clonable<ThirdPersonCameraRig> {
public:
    static constexpr const char* kMotorName = "3rd Person FollowA";
    // Set while the player steers: the first finger is on the control pad, so turning the camera
    // by dragging needs a second finger.
    static bool is_moving;

    eng::Ref<eng::Object> anchor;
    // The rig's own camera, under the motor; found there when the scene leaves it unset. It is on
    // only while there is something to follow (see onlyWhileSteering).
    eng::Ref<eng::Camera> camera;
    // In the living room the rig shows only while the player steers its anchor (see
    // SetSteered), so the overview camera stays in charge the rest of the time.
    bool onlyWhileSteering = false;
    // Shown while the player steers the anchor, hidden otherwise (optional).
    eng::Ref<eng::Object> controlPad;

    float distance = 2.4f;      // camera behind the motor, world units
    float height = 0.55f;       // motor above the anchor's feet
    float followSharpness = 10; // how fast the rig catches up with the anchor (1/s)
    float minPitch = 0;
    float maxPitch = 70;
    float dragDegreesPerPixel = 0.3f;
    float wallMargin = 0.2f; // kept between the camera and what it was pulled in by
    // Layers that pull the camera in; the dogs and toys do not.
    eng::LayerMask blockingLayers = eng::kAllLayers;

    void SetAnchor(eng::Object* target) { anchor = target; }
    // The steering of a dog tells the rig when the player takes or gives up control of it.
    void SetSteered(eng::Object& dog, bool steered);
    // Turns the motor toward the local yaw and pitch at `speed` degrees per second, the short
    // way round; with clearWhenReached the target is dropped once both are reached.
    void SetTargetAngles(float yaw, float pitch, float speed, bool clearWhenReached = false);
    void ClearTarget() { hasTarget_ = false; }
    bool HasTarget() const { return hasTarget_; }

    eng::Object* Motor() const { return motor_.get(); }
    // The motor's local angles: yaw in (-180, 180], pitch in (-90, 90].
    float MotorYaw() const;
    float MotorPitch() const;
    // Whether the rig's camera is showing.
    bool IsLive() const { return live_; }

    void onCreate() override;
    void onLateUpdate() override;

private:
    bool steered(const eng::Object& target) const;
    void setLive(bool live);
    void follow(const eng::Object& target, float dt, bool snap);
    void dragByHand(float& yaw, float& pitch) const;
    void placeCamera(float dt, bool snap);

    eng::Ref<eng::Object> motor_;
    eng::Ref<eng::Object> lastAnchor_;
    std::vector<eng::Ref<eng::Object>> steered_;
    bool live_ = false;
    bool hasTarget_ = false;
    bool clearWhenReached_ = false;
    float targetYaw_ = 0;
    float targetPitch_ = 0;
    float targetSpeed_ = 0;
    float lastAnchorYaw_ = 0;
    float cameraDistance_ = 0;
};

} // namespace game
