/*
 * A press arms the switch and a release flips it through setIsOn; animate then eases the knob
 * value that draw turns into position and track colour.
 */
#include "engine/ui/UiToggle.hpp"

#include <algorithm>
#include <cmath>

#include "engine/ui/UiDrawContext.hpp"

namespace eng {

void UiToggle::setIsOn(bool on, bool notify) {
    if (on == on_) return;
    on_ = on;
    // Before the first layout the knob jumps straight to its end, so a toggle set up beforehand
    // doesn't slide when first shown.
    if (!laidOut()) knob_ = on ? 1.0f : 0.0f;
    if (notify) onValueChanged.raise(on_);
}

void UiToggle::draw(UiDrawContext& ctx) {
    const UiRect& r = localRect();
    const float radius = std::min(r.w, r.h) * 0.5f;
    const Color track = !interactable ? disabledColor : lerp(offColor, onColor, knob_);
    ctx.rect(r, track, radius);
    const float inset = std::max(2.0f, r.h * 0.1f);
    const float d = r.h - 2 * inset;
    // For a 60 by 30 rect at x 0, inset is 3 and d is 24, so x runs from 3 (off) to 33 (on).
    const float x = r.x + inset + (r.w - 2 * inset - d) * knob_;
    UiDrawCommand& knob = ctx.rect({x, r.y + inset, d, d}, knobColor, d * 0.5f);
    ctx.finishShadow(knob, 4, {0, 1.5f}, {0, 0, 0, 0.2f});
}

void UiToggle::pointerDown(const UiPointer&) { down_ = interactable; }

void UiToggle::pointerUp(const UiPointer& p) {
    const bool flip = down_ && p.inside && interactable;
    down_ = false;
    if (flip) setIsOn(!on_);
}

void UiToggle::animate(float dt) {
    const float target = on_ ? 1.0f : 0.0f;
    // The cap keeps a frame longer than 1/18 s from overshooting the target.
    knob_ += (target - knob_) * std::min(1.0f, dt * 18);
    if (std::abs(target - knob_) < 1e-3f) knob_ = target;
}

} // namespace eng
