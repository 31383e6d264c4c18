#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/tween/Tween.hpp"

namespace eng {

// A tween set up in a scene builder: animates one property of its object's widget from `from`
// to `to` (forward) or back (reverse), and can hide the object when it is done. It runs on
// real time unless told otherwise, so menus animate while the game is paused.
//   Position: from/to are the anchored position (UI units, y down)
//   Rotation: from.x/to.x are degrees counter-clockwise
//   Scale:    from/to are the x and y scale
//   Alpha:    from.x/to.x
class UiTween : public Clonable<UiTween> {
public:
    enum class Property { Position, Rotation, Scale, Alpha };
    enum class Hide { Never, AfterForward, AfterReverse };

    Property property = Property::Alpha;
    Vec2 from{0, 0};
    Vec2 to{1, 1};
    float duration = 0.3f;
    float delay = 0;
    Ease ease = Ease::OutQuad;
    TweenLoop loop = TweenLoop::Once;
    int cycles = 0;
    bool playOnEnable = false;
    Hide hide = Hide::Never;
    bool ignoreTimeScale = true;
    Event<> onFinished;

    void playForward() { play(true); }
    void playReverse() { play(false); }
    // Jumps to the start (or end) value without animating.
    void sample(bool atEnd);
    void stop() { handle_.kill(); }
    bool playing() const { return handle_.running(); }

    void onEnable() override;

private:
    void play(bool forward);
    TweenHandle handle_;
};

} // namespace eng
