#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

namespace game {

// Lets the room's dogs play with a toy on the floor: a dog walking into it pushes it ahead,
// and a round toy rolls as it goes. The toy stays inside the room's floor.
class ToyNudge : public eng::Clonable<ToyNudge> {
public:
    float reach = 0.42f;      // dog centre to toy centre when they touch
    float rollRadius = 0.12f; // 0: the toy slides without rolling
    eng::Vec2 floorMin{-5.6f, -2.4f};
    eng::Vec2 floorMax{5.6f, 4.0f};

    void onUpdate() override;
};

} // namespace game
