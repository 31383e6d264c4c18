#pragma once
#include "engine/core/Component.hpp"

namespace game {

// Drives its object towards the oncoming dog along its own forward axis.
class ObstacleMoving : public eng::Clonable<ObstacleMoving> {
public:
    float speed = 10;

    void onUpdate() override;
};

} // namespace game
