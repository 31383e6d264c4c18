#pragma once
#include "engine/core/Component.hpp"

namespace game {

// A rocket that flies at the oncoming dog along its own forward axis, but only while the
// player can see it: one out of sight neither comes nor goes.
class RocketMoving : public eng::Clonable<RocketMoving> {
public:
    float speed = 5;

    void onUpdate() override;
};

} // namespace game
