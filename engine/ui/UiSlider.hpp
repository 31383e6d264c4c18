#pragma once
#include "engine/core/Event.hpp"
#include "engine/ui/UiWidget.hpp"

namespace eng {

// A horizontal slider: value 0..1 set by pressing or dragging along the track.
class UiSlider : public Clonable<UiSlider, UiWidget> {
public:
    UiSlider() { raycastTarget = true; }

    Color trackColor{0, 0, 0, 0.15f};
    Color fillColor{0.3f, 0.6f, 0.9f, 1};
    Color knobColor{1, 1, 1, 1};
    float step = 0; // above 0: the value snaps to multiples of it
    bool interactable = true;
    Event<float> onValueChanged;

    float value() const { return value_; }
    void setValue(float v, bool notify = true);

    Color* tint() override { return &fillColor; }
    bool interactive() const override { return true; }
    bool yieldsToScroll() const override { return false; }
    void draw(UiDrawContext& ctx) override;
    void pointerDown(const UiPointer& p) override;
    void pointerMove(const UiPointer& p) override;
    void pointerUp(const UiPointer&) override { down_ = false; }
    void pointerCancel() override { down_ = false; }

private:
    float valueAt(Vec2 local) const;
    float value_ = 0;
    bool down_ = false;
};

} // namespace eng
