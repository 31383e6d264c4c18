/*
 * Turns the pointer's offset from the pad's centre into a direction and draws the base and knob.
 * Presses and moves go through follow, which sets the knob and direction together and writes the
 * direction to the world's input; release writes zero. animate repeats the write while held and
 * otherwise eases the knob home. The knob's offset is y down, the direction y up.
 */
#include "engine/ui/UiControlPad.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/World.hpp"
#include "engine/ui/UiDrawContext.hpp"

namespace eng {

namespace {
constexpr float kSpringBack = 18; // 1/s: how fast a released knob returns to the centre
}

UiControlPad::~UiControlPad() {
    // Gone while held (its scene unloaded under the finger): the dog must not walk on by itself.
    if (held_) world().input().setPadDirection(Vec2(0));
}

float UiControlPad::radius() const { return std::min(localRect().w, localRect().h) * 0.5f; }

// At a knobSize of 0.42 the knob's centre travels 0.79 of the radius, so at full push it overhangs
// the base by 0.21.
float UiControlPad::travel() const { return radius() * (1 - knobSize * 0.5f); }

void UiControlPad::follow(Vec2 local) {
    const UiRect& r = localRect();
    const Vec2 offset = local - Vec2(r.x + r.w * 0.5f, r.y + r.h * 0.5f);
    const float reach = travel();
    const float length = glm::length(offset);
    knob_ = length > reach && length > 0 ? offset * (reach / length) : offset;
    const float push = reach > 0 ? std::min(length / reach, 1.0f) : 0.0f;
    // Rescaled so that the push starts from zero at the dead zone's edge instead of jumping: with
    // a dead zone of 0.08, a push of 0.54 gives 0.5.
    const float scaled = push <= deadZone ? 0.0f : (push - deadZone) / (1 - deadZone);
    direction_ = length > 0 ? Vec2(offset.x, -offset.y) / length * scaled : Vec2(0);
    world().input().setPadDirection(direction_);
}

void UiControlPad::release() {
    // A release without a hold must not overwrite the input's direction with zero.
    if (!held_) return;
    held_ = false;
    direction_ = Vec2(0);
    world().input().setPadDirection(direction_);
}

void UiControlPad::pointerDown(const UiPointer& p) {
    if (!interactable) return;
    held_ = true;
    follow(p.local);
}

void UiControlPad::pointerMove(const UiPointer& p) {
    if (held_) follow(p.local);
}

void UiControlPad::animate(float dt) {
    if (held_) {
        world().input().setPadDirection(direction_);
        return;
    }
    // Exponential decay makes the return independent of frame rate: after 0.1 s about 17% of the
    // offset is left.
    knob_ *= std::exp(-kSpringBack * dt);
    if (glm::length(knob_) < 0.5f) knob_ = Vec2(0);
}

void UiControlPad::draw(UiDrawContext& ctx) {
    const UiRect& r = localRect();
    const float R = radius();
    const Vec2 c{r.x + r.w * 0.5f, r.y + r.h * 0.5f};
    UiDrawCommand& base = ctx.rect({c.x - R, c.y - R, 2 * R, 2 * R}, baseColor, R);
    base.borderWidth = ringWidth * ctx.unitsToPixels();
    base.borderColor = ctx.tinted(ringColor);
    ctx.finishShadow(base, 10, {0, 3}, shadowColor);

    // A dot at each of the four directions, so the pad reads as one at a glance.
    const float dot = R * 0.09f;
    const float at = R * 0.78f;
    for (const Vec2 d : {Vec2(0, -1), Vec2(1, 0), Vec2(0, 1), Vec2(-1, 0)}) {
        const Vec2 p = c + d * at;
        ctx.rect({p.x - dot, p.y - dot, 2 * dot, 2 * dot}, markColor, dot);
    }

    const float k = R * knobSize;
    const Vec2 kc = c + knob_;
    UiDrawCommand& knob = ctx.rect({kc.x - k, kc.y - k, 2 * k, 2 * k}, knobColor, k);
    knob.borderWidth = ringWidth * 0.75f * ctx.unitsToPixels();
    knob.borderColor = ctx.tinted(knobRingColor);
    ctx.finishShadow(knob, held_ ? 12 : 8, {0, held_ ? 5.0f : 3.0f}, shadowColor);
}

} // namespace eng
