#pragma once
#include <memory>

#include "engine/anim/AnimatorController.hpp"

namespace game {

// The runner dog's animation graph. State names carry the layer ("Base Layer.Run"), as the
// runner's logic compares them. Every trigger enters its state from any state; one-shots lead
// back to the run by themselves, the crash and the fall hold their last pose.
class RunnerDogAnimation {
public:
    static std::shared_ptr<const eng::AnimatorController> Controller();
};

} // namespace game
