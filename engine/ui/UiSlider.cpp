/*
 * Maps a pointer position to a value from 0 to 1 and draws track, fill and knob from it. Presses
 * and moves both go through valueAt() and setValue(), which clamps, snaps and reports changes.
 */
#include "engine/ui/UiSlider.hpp"

#include <algorithm>
#include <cmath>

#include "engine/ui/UiDrawContext.hpp"

namespace eng {

void UiSlider::setValue(float v, bool notify) {
    v = std::clamp(v, 0.0f, 1.0f);
    // Snapping can overshoot, hence the second clamp: with a step of 0.6, 1 rounds to 1.2 and
    // returns to 1.
    if (step > 0) v = std::clamp(std::round(v / step) * step, 0.0f, 1.0f);
    // Moves that land on the same value raise no event.
    if (v == value_) return;
    value_ = v;
    if (notify) onValueChanged.raise(value_);
}

float UiSlider::valueAt(Vec2 local) const {
    const UiRect& r = localRect();
    const float knob = r.h;
    const float travel = r.w - knob;
    // The knob's centre travels the width less one knob: at 200 by 20, a press 100 units in gives
    // (100 - 10) / 180 = 0.5.
    return travel > 0 ? (local.x - (r.x + knob * 0.5f)) / travel : 0.0f;
}

void UiSlider::draw(UiDrawContext& ctx) {
    const UiRect& r = localRect();
    const float trackH = r.h * 0.36f;
    const UiRect track{r.x, r.y + (r.h - trackH) * 0.5f, r.w, trackH};
    ctx.rect(track, trackColor, trackH * 0.5f);
    const float knob = r.h;
    const float cx = r.x + knob * 0.5f + (r.w - knob) * value_;
    // The fill ends at the knob's centre, so the knob drawn next hides its end.
    ctx.rect({track.x, track.y, cx - track.x, trackH}, interactable ? fillColor : trackColor, trackH * 0.5f);
    UiDrawCommand& k = ctx.rect({cx - knob * 0.5f, r.y, knob, knob}, knobColor, knob * 0.5f);
    ctx.finishShadow(k, 6, {0, 2}, {0, 0, 0, 0.22f});
}

void UiSlider::pointerDown(const UiPointer& p) {
    // A press on a disabled slider leaves down_ false, so the moves that follow are ignored too.
    down_ = interactable;
    if (down_) setValue(valueAt(p.local));
}

void UiSlider::pointerMove(const UiPointer& p) {
    if (down_) setValue(valueAt(p.local));
}

} // namespace eng
