#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

namespace game::breaker {

// The paddle follows the pointer along x while it is held, within +-freedom of the centre.
// The tap that starts the game only launches: the paddle stays put until that press ends.
class Paddle : public eng::Clonable<Paddle> {
public:
    static constexpr const char* kName = "Paddle";

    float freedom = 19.25f;
    bool isFirstTap = true;
    eng::Vec2 baseSize{5, 1}; // the collider's size at scale 1

    // Grows or shrinks the paddle; its collider follows.
    void SetScale(eng::Vec3 scale);
    void MoveTo(float x);

    void onStart() override;
    void onUpdate() override;
};

} // namespace game::breaker
