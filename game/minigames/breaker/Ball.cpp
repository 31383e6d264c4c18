/*
 * Moves the ball through its life: Launch gives it a velocity, onUpdate corrects that velocity
 * through Clamped, and the contact handlers pass hits on to the other object's receivers or end
 * the ball at the bottom. The handlers are subscribed while the component is enabled. Speed rules
 * apply once hasBeenLaunched is set, so a waiting ball is left alone.
 */
#include "game/minigames/breaker/Ball.hpp"

#include <cmath>

#include "engine/core/World.hpp"
#include "engine/input/Input.hpp"
#include "engine/physics2d/Collider2D.hpp"
#include "engine/render/Camera.hpp"
#include "game/minigames/breaker/BallHitReceiver.hpp"
#include "game/minigames/breaker/ScreenFlash.hpp"
#include "game/minigames/breaker/ScreenShaker.hpp"

namespace game::breaker {

std::optional<eng::Vec2> PointerOnField(eng::World& world, float planeZ) {
    const eng::Camera* camera = eng::Camera::main(world);
    if (!camera) return std::nullopt;
    const eng::Ray ray = camera->screenPointToRay(world.input().pointerPosition());
    // A ray parallel to the plane never meets it, and the division below would blow up.
    if (std::abs(ray.direction.z) < 1e-6f) return std::nullopt;
    // With the origin at z = -10, direction.z = 1 and planeZ = 0, t is 10. A negative t puts the
    // plane behind the ray.
    const float t = (planeZ - ray.origin.z) / ray.direction.z;
    if (t < 0) return std::nullopt;
    const eng::Vec3 hit = ray.at(t);
    return eng::Vec2{hit.x, hit.y};
}

// began_ and ended_ are left out on purpose: they are the source's subscriptions, and the copy
// gets its own in onEnable.
Ball::Ball(const Ball& other)
    : eng::Clonable<Ball>(other), MinimumSpeed(other.MinimumSpeed), MaximumSpeed(other.MaximumSpeed),
      MinimumVerticalMovement(other.MinimumVerticalMovement), hasBeenLaunched(other.hasBeenLaunched),
      flashOnLoss(other.flashOnLoss), shakeOnLoss(other.shakeOnLoss) {}

eng::Vec2 Ball::LaunchDirection(eng::Vec2 from, std::optional<eng::Vec2> target, eng::Random& random) {
    eng::Vec2 d = target ? *target - from : eng::Vec2{random.range(-1.0f, 1.0f), random.range(0.0f, 1.0f)};
    // Mirrors a downward aim upwards: an offset of (3, -4) becomes (3, 4) and launches along (0.6,
    // 0.8).
    d.y = std::abs(d.y);
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    // A pointer right on the ball gives no direction: straight up then.
    return length > 1e-6f ? d / length : eng::Vec2{0, 1};
}

void Ball::Launch() {
    auto* body = getComponent<eng::Body2D>();
    if (!body) return;
    const eng::Vec3 at = transform().position();
    const eng::Vec2 d = LaunchDirection({at.x, at.y}, PointerOnField(world(), at.z), world().random());
    body->setVelocity(d * MinimumSpeed);
    hasBeenLaunched = true;
}

eng::Vec2 Ball::Velocity() const {
    const auto* body = getComponent<eng::Body2D>();
    return body ? body->velocity() : eng::Vec2{0};
}

eng::Vec2 Ball::Clamped(eng::Vec2 velocity) const {
    const float s = std::sqrt(velocity.x * velocity.x + velocity.y * velocity.y);
    // A resting ball has no direction to scale, and dividing by its speed would give NaN.
    if (s <= 0) return velocity;
    eng::Vec2 d = velocity / s;
    eng::Vec2 out = velocity;
    // Too flat a path is steepened, keeping the signs of both axes. With a minimum of 0.1, (28, 1)
    // has d.y of about 0.04, so d becomes (0.9, 0.1) and the result is about (25.2, 2.8).
    if (std::abs(d.y) < MinimumVerticalMovement) {
        d.y = std::copysign(MinimumVerticalMovement, d.y);
        d.x = std::copysign(1 - MinimumVerticalMovement, d.x);
        out = d * s;
    }
    // Uses the steepened d, so both rules can apply in one call. At the default limits a steep
    // ball at speed 40 is brought down to 30.
    if (s < MinimumSpeed || s > MaximumSpeed) out = d * std::clamp(s, MinimumSpeed, MaximumSpeed);
    return out;
}

void Ball::onUpdate() {
    if (!hasBeenLaunched) return;
    auto* body = getComponent<eng::Body2D>();
    if (!body) return;
    const eng::Vec2 v = body->velocity();
    const eng::Vec2 c = Clamped(v);
    if (c != v) body->setVelocity(c);
}

void Ball::onEnable() {
    auto* body = getComponent<eng::Body2D>();
    if (!body) return;
    began_ = body->contactBegan.add([this](const eng::Contact2D& c) { Began(c); });
    ended_ = body->contactEnded.add([this](const eng::Contact2D& c) { Ended(c); });
}

// The handlers capture this, so they must be gone before the component is.
void Ball::onDisable() {
    if (auto* body = getComponent<eng::Body2D>()) {
        body->contactBegan.remove(began_);
        body->contactEnded.remove(ended_);
    }
    began_ = ended_ = 0;
}

void Ball::Began(const eng::Contact2D& contact) {
    if (!contact.other) return;
    eng::Object& other = contact.other->object();
    if (other.name() == kBottomName) {
        eng::ifLive(flashOnLoss, [](ScreenFlash& f) { f.Flash(); });
        eng::ifLive(shakeOnLoss, [](ScreenShaker& s) { s.Shake({0, -25}); });
        // A lost ball returns here, so receivers on the bottom object hear nothing of it.
        world().destroy(object());
        return;
    }
    for (BallHitReceiver* r : other.getComponents<BallHitReceiver>())
        if (r->enabled()) r->OnBallHit(*this, contact);
}

void Ball::Ended(const eng::Contact2D& contact) {
    if (!contact.other) return;
    for (BallHitReceiver* r : contact.other->object().getComponents<BallHitReceiver>())
        if (r->enabled()) r->OnBallLeft(*this);
}

} // namespace game::breaker
