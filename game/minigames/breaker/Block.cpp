/*
 * Takes a block from its hit to its removal. OnBallLeft scores and starts Woggle, which wobbles
 * the block, spawns the burst and then either sets it falling or hides it. onUpdate moves a
 * falling block, and onBecameInvisible finally sets BlockIsDestroyed.
 */
#include "game/minigames/breaker/Block.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/World.hpp"
#include "engine/physics2d/Collider2D.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/ParticleEmitter.hpp"
#include "game/minigames/breaker/Ball.hpp"
#include "game/minigames/breaker/GameBreakManager.hpp"
#include "game/minigames/breaker/ScreenShaker.hpp"

namespace game::breaker {

void Block::OnBallLeft(Ball& ball) {
    // One block scores once, even if two balls were touching it.
    if (hit_) return;
    hit_ = true;
    eng::ifLive(GameBreakManager::instance,
                [](GameBreakManager& game) { game.SetScore(GameBreakManager::ComboPoints()); });
    // Balls pass through the block from here on, while it still wobbles and falls.
    if (auto* shape = getComponent<eng::Collider2D>()) shape->setEnabled(false);
    // Copied now because the ball may be destroyed before Woggle uses the velocity.
    const eng::Vec2 v = ball.Velocity();
    eng::ifLive(shaker, [this, v](ScreenShaker& s) {
        const float length = std::sqrt(v.x * v.x + v.y * v.y);
        // Direction alone matters: a ball leaving at (0, 28) shakes by (0, 6) at the default
        // power. A still ball gives no direction, so the shake goes straight up.
        s.Shake(length > 0 ? v / length * shakePower : eng::Vec2{0, shakePower});
    });
    startRoutine(Woggle(v));
}

eng::Routine Block::Woggle(eng::Vec2 relativeVelocity) {
    restScale_ = transform().localScale;
    const double start = world().time().time();
    // A quick squash and stretch, fading out over the clip.
    while (world().time().time() - start < woggleLength) {
        const float t = static_cast<float>(world().time().time() - start) / woggleLength;
        // Three full waves that shrink to nothing at t = 1. At t = 1/12 the wobble is about 0.2,
        // so the block is 1.2 times as wide and 0.8 times as high.
        const float wobble = 0.22f * std::sin(t * 3.0f * 6.2831853f) * (1 - t);
        transform().localScale = restScale_ * eng::Vec3{1 + wobble, 1 - wobble, 1 + wobble};
        co_await eng::nextFrame();
    }
    transform().localScale = restScale_;
    if (const eng::Object* effect = breakEffect.get()) {
        eng::Object& burst = world().instantiate(*effect);
        burst.transform().localPosition = transform().position();
        if (auto* chips = burst.getComponent<eng::ParticleEmitter>())
            if (auto* look = getComponent<eng::MeshRenderer>()) {
                // The chips take this block's colour and fade to transparent.
                chips->startColor = look->material.color;
                chips->endColor = look->material.color;
                chips->endColor.a = 0;
            }
    }
    if (FallDown) {
        // A ball leaving at (0, 25) with a factor of 1 gives y = -5, which the limit below turns
        // into -10.
        velocity = eng::Vec3{relativeVelocity.x, relativeVelocity.y, 0} * world().random().range(1.0f, 2.0f) +
                   eng::Vec3{0, -30, 0};
        // A ball that leaves upwards fast can cancel the drop and leave the block hanging in
        // view for good, and an unseen-never block would keep the field from ever clearing.
        velocity.y = std::min(velocity.y, -minimumFallSpeed);
        falling_ = true;
    } else if (auto* look = getComponent<eng::MeshRenderer>()) {
        look->setEnabled(false);
    }
}

void Block::onUpdate() {
    if (falling_) transform().localPosition += velocity * world().time().delta();
}

void Block::onBecameInvisible() {
    // A block that leaves view without being hit doesn't count as destroyed.
    if (hit_) BlockIsDestroyed = true;
}

} // namespace game::breaker
