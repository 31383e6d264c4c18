#pragma once
#include <array>

#include "engine/anim/Animator.hpp"
#include "engine/core/Component.hpp"

namespace game {

// Poses a DogModel from the runner's animator: the gallop, jumps with tucked legs, the roll, the
// lean into a lane change, the crash onto its back, the jetpack flight and the idle poses it
// takes when tapped. A new state blends in over a short time.
class RunnerDogPose : public eng::Clonable<RunnerDogPose> {
public:
    float blend_time = 0.12f;
    // Added to the model's place on top of the pose (the fall into a gap moves it).
    eng::Vec3 offset{0};

    int orderKey() const override { return 1100; }
    void onLateUpdate() override;

private:
    enum Part { Model, Body, Neck, Head, Tail, LegFL, LegFR, LegBL, LegBR, kParts };
    struct Pose {
        eng::Vec3 lift{0};
        eng::Vec3 turn{0}; // the whole dog, degrees
        std::array<float, kParts> pitch{};
    };
    bool cache();
    Pose target(const std::string& state, float n, float t) const;

    eng::Ref<eng::Animator> animator_;
    std::array<eng::Ref<eng::Object>, kParts> parts_{};
    std::array<eng::Quat, kParts> rest_{};
    eng::Vec3 modelRest_{0};
    Pose from_, out_;
    std::uint64_t serial_ = 0;
    float blend_ = 1;
    bool cached_ = false;
};

} // namespace game
