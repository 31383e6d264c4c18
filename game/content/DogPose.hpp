#pragma once
#include <array>
#include <cstdint>

#include "engine/anim/Animator.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

namespace game {

// Poses a DogModel from its animator each frame: the state picks the pose, the state's time
// moves it (walk cycle, sit, eat, hit reactions, wag). A new state blends in from whatever
// pose it cuts off, so nothing pops. Parts are only turned and moved relative to the rest pose
// they had when first posed.
class DogPose : public eng::Clonable<DogPose> {
public:
    float blend_time = 0.2f;  // seconds a new state takes to blend in
    bool hanging_ears = true; // floppy or long ears lift outwards to perk up; pointed ones tip

    enum Part { Body, Neck, Head, EarL, EarR, Tail, LegFL, LegFR, LegBL, LegBR, kPartCount };

    // Offsets from the rest pose. The torso carries the body and everything joined to it; each
    // part then turns at its own joint. Angles in degrees (pitch, yaw, roll), lengths in the
    // model's units.
    struct Pose {
        eng::Vec3 torsoTurn{0};
        eng::Vec3 torsoMove{0};
        std::array<eng::Vec3, kPartCount> turn{};
        std::array<eng::Vec3, kPartCount> move{};
    };

    // What was applied in the last posed frame.
    const Pose& pose() const { return out_; }

    // After the animator (1000) has taken this frame's transition.
    int orderKey() const override { return 1100; }
    void onLateUpdate() override;

    // Where the rest pose keeps the model's joints, read once from the parts.
    struct Rig {
        std::array<eng::Vec3, kPartCount> restPos{};
        std::array<eng::Quat, kPartCount> restRot{};
        eng::Vec3 centre{0}; // the torso turns about the middle of the body
        float reach = 0.3f;  // hip joint to sole
        float sitTilt = 30;  // degrees the torso tips back to sit
        float headDrop = 1;  // how far down the head goes to eat or sniff, 1 for long legs
    };

    // How fast the body goes over the ground when `clip` (a walk, the run or the walk back)
    // plays at speed 1 on legs `reach` long from hip to sole; 0 for the other clips.
    static float CycleGroundSpeed(int clip, float reach);
    // What the walk cycles play at: the ground speed over the cycle's own (1 outside them).
    float GroundSpeed() const { return groundSpeed_; }

private:
    bool cache();
    void matchCycleToGround(eng::Animator& a);
    void apply(const Pose& p);

    eng::Ref<eng::Animator> animator_;
    std::array<eng::Ref<eng::Object>, kPartCount> parts_{};
    Rig rig_;
    Pose from_;
    Pose out_;
    std::uint64_t serial_ = 0;
    int clip_ = 0;
    float blendTime_ = 0;
    bool cached_ = false;
    float worldScale_ = 1; // model units to world units
    eng::Vec3 lastAt_{0};
    float lastYaw_ = 0;
    float groundSpeed_ = 0;
    bool tracking_ = false;
    bool drivesSpeed_ = false;
};

} // namespace game
