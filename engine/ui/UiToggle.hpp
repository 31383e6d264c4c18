#pragma once
#include "engine/core/Event.hpp"
#include "engine/ui/UiWidget.hpp"

namespace eng {

// An on/off switch: a rounded track with a sliding knob. Flips on a click (release inside).
class UiToggle : public Clonable<UiToggle, UiWidget> {
public:
    UiToggle() { raycastTarget = true; }

    Color onColor{0.3f, 0.7f, 0.4f, 1};
    Color offColor{0.75f, 0.75f, 0.75f, 1};
    Color knobColor{1, 1, 1, 1};
    Color disabledColor{0.85f, 0.85f, 0.85f, 1};
    bool interactable = true;
    Event<bool> onValueChanged;

    bool isOn() const { return on_; }
    void setIsOn(bool on, bool notify = true);

    bool interactive() const override { return true; }
    void draw(UiDrawContext& ctx) override;
    void pointerDown(const UiPointer& p) override;
    void pointerUp(const UiPointer& p) override;
    void pointerCancel() override { down_ = false; }
    void animate(float dt) override;

private:
    bool on_ = false;
    bool down_ = false;
    float knob_ = 0; // 0 off .. 1 on, animated
};

} // namespace eng
