#pragma once
#include "engine/anim/Animator.hpp"
#include "engine/core/Component.hpp"

namespace game {

// A springboard on the course: whatever runs over it is thrown into a double jump.
class DoubleJumpMover : public eng::Clonable<DoubleJumpMover> {
public:
    eng::Ref<eng::Animator> DoubleJumpTriggerAnim;

    void onTriggerEnter(eng::Collider& other) override;
};

} // namespace game
