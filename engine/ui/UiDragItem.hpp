#pragma once
#include "engine/core/Event.hpp"
#include "engine/ui/UiWidget.hpp"

namespace eng {

// Makes its object draggable. Once a press has moved dragThreshold units, onDragStart fires,
// then onDragMove on every frame the pointer moves (the start frame included), and onDragEnd on
// release (or when the touch is cancelled) with the widget under the pointer in `over`.
// Put it next to the item's image, or alone as an invisible handle.
class UiDragItem : public Clonable<UiDragItem, UiWidget> {
public:
    UiDragItem() { raycastTarget = true; }

    float dragThreshold = 6;      // UI units
    bool followPointer = true;    // the object moves with the pointer while dragged
    bool returnOnRelease = false; // and goes back where it was when let go
    bool yieldToScroll = false;   // inside a scroll list, a drag scrolls the list instead
    bool interactable = true;

    Event<const UiPointer&> onDragStart;
    Event<const UiPointer&> onDragMove;
    Event<const UiPointer&> onDragEnd;

    bool dragging() const { return dragging_; }

    bool interactive() const override { return true; }
    bool yieldsToScroll() const override { return yieldToScroll; }
    void pointerDown(const UiPointer& p) override;
    void pointerMove(const UiPointer& p) override;
    void pointerUp(const UiPointer& p) override;
    void pointerCancel() override;

private:
    void follow(const UiPointer& p);
    void reset();

    bool down_ = false;
    bool dragging_ = false;
    Vec2 pressScreen_{0};
    Vec2 startPosition_{0};
    UiPointer last_;
};

} // namespace eng
