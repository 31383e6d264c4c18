#pragma once
#include "engine/core/Component.hpp"

namespace game {

// The room's floor: a tap marks the point with an arrow. A quick burst of taps shows one arrow,
// at the last point, a moment after the last tap. The picked dog goes to the mark, whether it is
// acting on its own or steered.
class PlaceTargetWithMouse : public eng::Clonable<PlaceTargetWithMouse> {
public:
    static constexpr float kBurstWait = 0.25f;
    static constexpr float kArrowSeconds = 2.0f;
    static constexpr float kArrowLift = 0.1f;

    eng::Ref<eng::Object> target;
    int tap_count = 0;
    eng::Ref<eng::Object> _effect_arrow;

    void ClickGround(eng::Vec3 point);

private:
    eng::Routine showArrowAfterBurst(eng::Vec3 point);
    eng::RoutineId burst_ = 0;
};

} // namespace game
