#pragma once
#include "engine/ui/UiWidget.hpp"

namespace eng {

// A clipped viewport over its children, scrolled by dragging (with a gentle glide after a
// flick) or by the mouse wheel. Children are laid out in the viewport's rectangle and moved
// by the scroll; the scrollable length comes from their extent unless contentSize is set.
class UiScrollList : public Clonable<UiScrollList, UiWidget> {
public:
    UiScrollList() { raycastTarget = true; }

    bool vertical = true;
    float contentSize = 0; // UI units along the scroll axis; 0 = measured from the children
    bool inertia = true;
    bool showIndicator = true;
    Color indicatorColor{0, 0, 0, 0.25f};
    float wheelStep = 60; // UI units per wheel notch

    float scroll() const { return scroll_; }
    void scrollTo(float offset);
    void scrollBy(float delta) { scrollTo(scroll_ + delta); }
    float maxScroll() const;
    // Offset applied to the children (UI units).
    Vec2 contentOffset() const { return vertical ? Vec2(0, -scroll_) : Vec2(-scroll_, 0); }

    bool interactive() const override { return true; }
    bool yieldsToScroll() const override { return false; }
    UiScrollList* asScrollList() override { return this; }
    void drawOverChildren(UiDrawContext& ctx) override;
    bool drawsOverChildren() const override { return showIndicator; }
    void pointerDown(const UiPointer& p) override;
    void pointerMove(const UiPointer& p) override;
    void pointerUp(const UiPointer&) override { dragging_ = false; }
    void pointerCancel() override { dragging_ = false; }
    void animate(float dt) override;

    // Engine side: the children's extent along the axis, measured at layout.
    void setMeasuredExtent(float extent) { measured_ = extent; }

private:
    float extent() const { return contentSize > 0 ? contentSize : measured_; }

    float scroll_ = 0;
    float measured_ = 0;
    float velocity_ = 0;
    float frameMotion_ = 0;
    bool dragging_ = false;
    Vec2 lastScreen_{0};
    float indicatorAlpha_ = 0;
};

} // namespace eng
