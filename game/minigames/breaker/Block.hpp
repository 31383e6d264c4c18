#pragma once
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"
#include "game/minigames/breaker/BallHitReceiver.hpp"

namespace game::breaker {

class ScreenShaker;

// A block of the field. As the ball comes away from it, it scores (with the combo), wobbles
// for its "Woggle" and then falls off the field or vanishes; it counts as destroyed once it
// can no longer be seen.
class Block : public eng::Clonable<Block, BallHitReceiver> {
public:
    bool FallDown = false;
    bool BlockIsDestroyed = false;
    eng::Vec3 velocity{0};
    float woggleLength = 0.25f;        // the length of the wobble clip
    eng::Ref<eng::Object> breakEffect; // a burst of chips, copied where the block breaks
    eng::Ref<ScreenShaker> shaker;     // nudged on every hit
    float shakePower = 6;
    // A falling block always drops at least this fast, so it always leaves the screen.
    float minimumFallSpeed = 10;

    bool IsHit() const { return hit_; }

    void OnBallLeft(Ball& ball) override;
    void onUpdate() override;
    void onBecameInvisible() override;

private:
    eng::Routine Woggle(eng::Vec2 relativeVelocity);

    bool hit_ = false;
    bool falling_ = false;
    eng::Vec3 restScale_{1};
};

} // namespace game::breaker
