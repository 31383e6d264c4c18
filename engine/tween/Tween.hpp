#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/tween/Ease.hpp"
#include "engine/tween/TweenSystem.hpp"

namespace eng {

class Live;
class Object;
class UiWidget;

// A running tween. Empty handles and handles of finished tweens do nothing.
class TweenHandle {
public:
    TweenHandle() = default;
    TweenHandle(TweenSystem& system, std::uint64_t id);
    bool running() const;
    // Stops without the completion callback (complete: jumps to the end and calls back).
    void kill(bool complete = false) const;
    std::uint64_t id() const { return id_; }

private:
    TweenSystem* system_ = nullptr;
    std::weak_ptr<char> systemLife_;
    std::uint64_t id_ = 0;
};

namespace tween {

struct Options {
    float delay = 0; // scaled seconds (or unscaled, see below) before it starts
    Ease ease = Ease::OutQuad;
    std::function<void()> onComplete{}; // once, when it ends on its own (never when killed or replaced)
    bool unscaled = false;              // run on real time, through pauses (time scale 0)
    bool hideOnComplete = false;        // set the object inactive when done
    TweenLoop loop = TweenLoop::Once;
    int cycles = 0;   // for Restart and PingPong: how many runs, 0 = forever
    std::string id{}; // lets two tweens of one kind run on one target
};

// Objects. The start value is read when the delay is over; a new tween of the same kind on the
// same object replaces the old one (moveTo, moveLocalTo and paths are all "position").
TweenHandle moveTo(Object& object, Vec3 worldPosition, float seconds, Options options = {});
TweenHandle moveLocalTo(Object& object, Vec3 localPosition, float seconds, Options options = {});
// Through the points in order, starting from where the object is; a smooth curve (Catmull-Rom)
// at an even speed.
TweenHandle moveAlongPath(Object& object, std::vector<Vec3> points, float seconds, Options options = {},
                          bool local = false);
// Euler degrees; each axis turns the short way.
TweenHandle rotateTo(Object& object, Vec3 worldEulerDegrees, float seconds, Options options = {});
TweenHandle rotateLocalTo(Object& object, Vec3 localEulerDegrees, float seconds, Options options = {});
// Turns by the given local degrees, whole turns included (360 spins once).
TweenHandle rotateBy(Object& object, Vec3 localEulerDegrees, float seconds, Options options = {});
TweenHandle scaleTo(Object& object, Vec3 localScale, float seconds, Options options = {});

// Widgets: position is the widget's anchored position in UI units (y down), rotation is in
// degrees counter-clockwise, alpha is inherited by its children.
TweenHandle moveTo(UiWidget& widget, Vec2 position, float seconds, Options options = {});
TweenHandle moveAlongPath(UiWidget& widget, std::vector<Vec2> points, float seconds, Options options = {});
TweenHandle rotateTo(UiWidget& widget, float degrees, float seconds, Options options = {});
TweenHandle scaleTo(UiWidget& widget, Vec2 scale, float seconds, Options options = {});
TweenHandle scaleTo(UiWidget& widget, float scale, float seconds, Options options = {});
TweenHandle alphaTo(UiWidget& widget, float alpha, float seconds, Options options = {});
// The widget's main colour (panel fill, label text, image tint); nothing for other widgets.
TweenHandle colorTo(UiWidget& widget, Color color, float seconds, Options options = {});

// Any value: apply(v) is called each frame with v going from `from` to `to`. The tween lives
// as long as owner (an object or component) does.
TweenHandle valueTo(Live& owner, float from, float to, float seconds, std::function<void(float)> apply,
                    Options options = {});
TweenHandle valueTo(Live& owner, Vec3 from, Vec3 to, float seconds, std::function<void(Vec3)> apply,
                    Options options = {});
TweenHandle valueTo(Live& owner, Color from, Color to, float seconds, std::function<void(Color)> apply,
                    Options options = {});

void killAll(Live& target);
bool isTweening(const Live& target);

// A point on the path through points at fraction t (0..1), at an even speed. Exposed for tests
// and for things that move along a path by other means.
Vec3 pointOnPath(const std::vector<Vec3>& points, float t);

} // namespace tween
} // namespace eng
