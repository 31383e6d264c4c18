/*
 * Playing first puts the widget at the opposite end value, then hands the animation to the tween
 * library and keeps the handle of the latest run.
 */
#include "engine/ui/UiTween.hpp"

#include "engine/core/Object.hpp"
#include "engine/ui/UiWidget.hpp"

namespace eng {

void UiTween::onEnable() {
    if (playOnEnable) playForward();
}

void UiTween::sample(bool atEnd) {
    const Vec2 v = atEnd ? to : from;
    Transform& tr = transform();
    switch (property) {
    case Property::Position:
        tr.localPosition.x = v.x;
        tr.localPosition.y = v.y;
        break;
    // Rebuilds the whole rotation from the z angle, so any x or y tilt is lost; the position and
    // scale cases keep their z.
    case Property::Rotation: tr.localRotation = quatFromEuler({0, 0, v.x}); break;
    case Property::Scale:
        tr.localScale.x = v.x;
        tr.localScale.y = v.y;
        break;
    case Property::Alpha:
        // Alpha lives on the widget rather than the transform, so without a widget nothing is
        // written.
        if (auto* w = getComponent<UiWidget>()) w->alpha = v.x;
        break;
    }
}

void UiTween::play(bool forward) {
    UiWidget* widget = getComponent<UiWidget>();
    if (!widget) return;
    // Runs before the delay, so the start value shows while waiting. With alpha from 0 to 1, a
    // reverse play sets 1 at once and animates to 0.
    sample(!forward);
    const Vec2 target = forward ? to : from;
    tween::Options o;
    o.delay = delay;
    o.ease = ease;
    o.unscaled = ignoreTimeScale;
    o.loop = loop;
    o.cycles = cycles;
    o.hideOnComplete = forward ? hide == Hide::AfterForward : hide == Hide::AfterReverse;
    // The callback holds a Ref instead of a raw this, because the component may be gone by the
    // time the animation ends.
    Ref<UiTween> self(this);
    o.onComplete = [self] { ifLive(self, [](UiTween& t) { t.onFinished.raise(); }); };
    switch (property) {
    case Property::Position: handle_ = tween::moveTo(*widget, target, duration, std::move(o)); break;
    case Property::Rotation: handle_ = tween::rotateTo(*widget, target.x, duration, std::move(o)); break;
    case Property::Scale: handle_ = tween::scaleTo(*widget, target, duration, std::move(o)); break;
    case Property::Alpha: handle_ = tween::alphaTo(*widget, target.x, duration, std::move(o)); break;
    }
}

} // namespace eng
