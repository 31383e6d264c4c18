/*
 * Turns a press into a drag once the pointer has moved far enough, optionally moving the widget
 * along. The end event is raised on release or cancel only if a drag began, so it pairs with a
 * start.
 */
#include "engine/ui/UiDragItem.hpp"

#include "engine/core/Object.hpp"

namespace eng {

void UiDragItem::pointerDown(const UiPointer& p) {
    if (!interactable) return;
    down_ = true;
    dragging_ = false;
    pressScreen_ = p.screen;
    startPosition_ = position();
    last_ = p;
}

void UiDragItem::follow(const UiPointer& p) {
    if (!followPointer || !parentToScreen().invertible()) return;
    // Measured from the press, not from the last move, so errors do not add up. Under a parent
    // scale of 2, 30 pixels move it 15 units.
    const Vec2 moved = parentToScreen().inverse().applyVector(p.screen - pressScreen_);
    setPosition(startPosition_ + moved);
}

void UiDragItem::pointerMove(const UiPointer& p) {
    if (!down_) return;
    if (!dragging_) {
        const float pixelsPerUnit = parentToScreen().axisScale().y;
        if (glm::length(p.screen - pressScreen_) < dragThreshold * pixelsPerUnit) return;
        dragging_ = true;
        onDragStart.raise(p);
    }
    last_ = p;
    follow(p);
    onDragMove.raise(p);
}

void UiDragItem::pointerUp(const UiPointer& p) {
    if (dragging_) {
        follow(p);
        if (returnOnRelease) setPosition(startPosition_);
        // Cleared before the event, so its handlers find the drag already over.
        dragging_ = false;
        down_ = false;
        onDragEnd.raise(p);
        return;
    }
    reset();
}

void UiDragItem::pointerCancel() {
    if (dragging_) {
        if (returnOnRelease) setPosition(startPosition_);
        UiPointer p = last_;
        dragging_ = false;
        down_ = false;
        onDragEnd.raise(p);
        return;
    }
    reset();
}

void UiDragItem::reset() {
    down_ = false;
    dragging_ = false;
}

} // namespace eng
