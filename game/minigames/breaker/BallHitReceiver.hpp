#pragma once
#include "engine/core/Component.hpp"
#include "engine/physics2d/Body2D.hpp"

namespace game::breaker {

class Ball;

// Something a ball can hit: the ball tells every receiver on the object it touched. Begin is
// the moment of the bounce, left the step the ball comes away again.
class BallHitReceiver : public eng::Component {
public:
    virtual void OnBallHit(Ball& ball, const eng::Contact2D& contact);
    virtual void OnBallLeft(Ball& ball);
};

} // namespace game::breaker
