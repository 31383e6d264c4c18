#pragma once
#include "engine/core/Component.hpp"

namespace game {

// Looks beside the dog before a lane change: two rays to the side, one ahead of the dog's middle
// and one behind it, blocked by anything tagged as an obstacle.
class PlayerObstacleCheck : public eng::Clonable<PlayerObstacleCheck> {
public:
    bool ObstacleAtRightSide = false;
    eng::Vec3 charPositionOffset{0, 0, 0.6f};
    bool firstHit = false;
    bool SecondHIt = false;
    float rayLength = 8;

    bool CheckLeftSide() { return check(-1); }
    bool CheckRightSide() { return check(1); }

private:
    bool check(float side);
};

} // namespace game
