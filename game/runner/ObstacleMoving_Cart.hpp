#pragma once
#include "engine/core/Component.hpp"

namespace game {

// A cart that waits until the player can see it, then rushes at the dog.
class ObstacleMoving_Cart : public eng::Clonable<ObstacleMoving_Cart> {
public:
    float speed = 20;

    void onEnable() override { seen_ = false; }
    void onUpdate() override;

private:
    bool seen_ = false;
};

} // namespace game
