#pragma once
#include "engine/ui/UiWidget.hpp"

namespace eng {

// An on-screen control pad: a round base and a knob that follows the finger (or the mouse)
// within it. While held it writes the knob's direction into the input's pad direction every
// frame (x right, y up, length at most 1); letting go writes zero and the knob springs back.
class UiControlPad : public Clonable<UiControlPad, UiWidget> {
public:
    UiControlPad() { raycastTarget = true; }
    ~UiControlPad() override;

    Color baseColor{1, 1, 1, 0.45f};
    Color ringColor{1, 1, 1, 0.9f};
    Color markColor{1, 1, 1, 0.8f};
    Color knobColor{1, 1, 1, 1};
    Color knobRingColor{0, 0, 0, 0.12f};
    Color shadowColor{0, 0, 0, 0.22f};
    float ringWidth = 4;    // UI units
    float knobSize = 0.42f; // knob radius, of the base's
    float deadZone = 0.08f; // of the travel, reads as no push
    bool interactable = true;

    bool held() const { return held_; }
    Vec2 direction() const { return direction_; }

    bool interactive() const override { return true; }
    bool yieldsToScroll() const override { return false; }
    void draw(UiDrawContext& ctx) override;
    void pointerDown(const UiPointer& p) override;
    void pointerMove(const UiPointer& p) override;
    void pointerUp(const UiPointer&) override { release(); }
    void pointerCancel() override { release(); }
    void animate(float dt) override;

private:
    float radius() const;
    float travel() const;
    void follow(Vec2 local);
    void release();

    bool held_ = false;
    Vec2 knob_{0}; // knob centre from the base centre, UI units (y down)
    Vec2 direction_{0};
};

} // namespace eng
