#pragma once
#include <optional>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Ref.hpp"
#include "engine/physics2d/Body2D.hpp"

namespace game::breaker {

class ScreenFlash;
class ScreenShaker;

// A ball on the field. Box2D bounces it; every frame it is kept between MinimumSpeed and
// MaximumSpeed and never runs too flat to come back down. It tells what it hits (the
// BallHitReceivers on the other object) and leaves the game through the trigger "Bottom".
class Ball : public eng::Clonable<Ball> {
public:
    static constexpr const char* kBottomName = "Bottom";

    float MinimumSpeed = 25;
    float MaximumSpeed = 30;
    float MinimumVerticalMovement = 0.1f;
    bool hasBeenLaunched = false;
    eng::Ref<ScreenFlash> flashOnLoss;  // flashes when the ball drops out
    eng::Ref<ScreenShaker> shakeOnLoss; // and kicks the camera down

    Ball() = default;
    Ball(const Ball& other);

    // Sends the ball towards the pointer, always up the field.
    void Launch();
    // The direction of a launch at a pointer over `target` on the ball's plane (none: the
    // pointer's ray missed it); random picks stand in for a miss.
    static eng::Vec2 LaunchDirection(eng::Vec2 from, std::optional<eng::Vec2> target, eng::Random& random);
    // The velocity after the speed and flatness rules.
    eng::Vec2 Clamped(eng::Vec2 velocity) const;
    eng::Vec2 Velocity() const;

    void onEnable() override;
    void onDisable() override;
    void onUpdate() override;

private:
    void Began(const eng::Contact2D& contact);
    void Ended(const eng::Contact2D& contact);

    eng::Event<const eng::Contact2D&>::Token began_ = 0, ended_ = 0;
};

// Where the ray from the main camera through the pointer meets the plane z = planeZ.
std::optional<eng::Vec2> PointerOnField(eng::World& world, float planeZ);

} // namespace game::breaker
