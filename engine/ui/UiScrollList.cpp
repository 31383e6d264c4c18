/*
 * Keeps a scroll offset between 0 and maxScroll() and changes it by dragging and by a decaying
 * glide. pointerMove() scrolls at once and adds up the motion, animate() turns that into a speed
 * each frame, and after release the same speed drives scrollTo(). The offset reaches the children
 * at the next layout.
 */
#include "engine/ui/UiScrollList.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/World.hpp"
#include "engine/ui/UiDrawContext.hpp"
#include "engine/ui/UiSystem.hpp"

namespace eng {

float UiScrollList::maxScroll() const {
    const float viewport = vertical ? localRect().h : localRect().w;
    // Content shorter than the viewport gives 0, so it cannot scroll.
    return std::max(0.0f, extent() - (viewport > 0 ? viewport : (vertical ? size.y : size.x)));
}

void UiScrollList::scrollTo(float offset) {
    const float to = std::clamp(offset, 0.0f, maxScroll());
    if (to == scroll_) return;
    scroll_ = to;
    indicatorAlpha_ = 1;
    // Marks the layout instead of running it, because animate() gets here while UiSystem is
    // walking its placed widgets.
    if (auto* ui = world().system<UiSystem>()) ui->markLayoutDirty();
}

void UiScrollList::pointerDown(const UiPointer& p) {
    dragging_ = true;
    velocity_ = 0;
    frameMotion_ = 0;
    lastScreen_ = p.screen;
}

void UiScrollList::pointerMove(const UiPointer& p) {
    if (!dragging_ || !toScreen().invertible()) return;
    // Converted as a vector, without translation, so the content keeps up with the pointer at any
    // canvas scale.
    const Vec2 moved = toScreen().inverse().applyVector(p.screen - lastScreen_);
    lastScreen_ = p.screen;
    const float along = vertical ? moved.y : moved.x;
    // Moving the pointer up 10 units gives -10 and raises the offset by 10, which shifts the
    // children up.
    scrollBy(-along);
    frameMotion_ += -along;
}

void UiScrollList::animate(float dt) {
    if (dt <= 0) return;
    if (dragging_) {
        // Smoothed finger speed, for the glide after letting go.
        velocity_ = velocity_ * 0.5f + (frameMotion_ / dt) * 0.5f;
        // Several moves can arrive in one frame; their sum is used once and then cleared.
        frameMotion_ = 0;
    } else if (inertia && std::abs(velocity_) > 1) {
        const float before = scroll_;
        scrollTo(scroll_ + velocity_ * dt);
        // Exponential decay makes the glide independent of frame rate: after one second about 2
        // percent of the speed is left.
        velocity_ *= std::exp(-4.0f * dt);
        // An unchanged offset means an end was reached, so the glide stops there.
        if (scroll_ == before) velocity_ = 0;
    } else {
        velocity_ = 0;
    }
    if (!dragging_ && std::abs(velocity_) <= 1) indicatorAlpha_ = std::max(0.0f, indicatorAlpha_ - dt * 2);
}

void UiScrollList::drawOverChildren(UiDrawContext& ctx) {
    if (!showIndicator || indicatorAlpha_ <= 0 || maxScroll() <= 0) return;
    const UiRect& r = localRect();
    const float total = extent();
    const float viewport = vertical ? r.h : r.w;
    // A viewport of 300 over 1200 units of content gives a bar of 75; 24 is the shortest.
    const float length = std::max(24.0f, viewport * viewport / total);
    const float at = (viewport - length) * (scroll_ / maxScroll());
    const float thickness = 5;
    const UiRect bar = vertical ? UiRect{r.x + r.w - thickness - 3, r.y + at, thickness, length}
                                : UiRect{r.x + at, r.y + r.h - thickness - 3, length, thickness};
    ctx.rect(bar, indicatorColor.withAlpha(indicatorColor.a * indicatorAlpha_), thickness * 0.5f);
}

} // namespace eng
