/*
 * Builds tweens for transforms, widgets and plain values and hands them to the world's
 * TweenSystem, which does the stepping. Simple properties go through tweenValue, which pairs a
 * getter with a setter; paths, rotateBy and valueTo fill in a recipe themselves. Both routes end
 * in run, which starts the recipe and wraps its id in a handle. Where a recipe has a begin, it
 * must run before apply, because it stores the start that apply reads.
 */
#include "engine/tween/Tween.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/UiWidget.hpp"

namespace eng {

// Keeps the system's life token beside the raw pointer, since a handle may outlive the system.
TweenHandle::TweenHandle(TweenSystem& system, std::uint64_t id)
    : system_(&system), systemLife_(system.lifeToken()), id_(id) {}

// The order matters: an empty handle has id 0 and a null system_, and an expired token means
// system_ dangles, so both are ruled out before the pointer is used.
bool TweenHandle::running() const { return id_ && !systemLife_.expired() && system_->isRunning(id_); }

void TweenHandle::kill(bool complete) const {
    if (id_ && !systemLife_.expired()) system_->kill(id_, complete);
}

namespace tween {
namespace {

// Copies the options shared by all tweens and moves id and onComplete out of o, so those two are
// spent afterwards. The caller still has to set apply, and begin if it needs one; hideOnComplete
// goes through run instead.
TweenSystem::Recipe baseRecipe(TweenKind kind, const Live& target, float seconds, Options& o) {
    TweenSystem::Recipe s;
    s.kind = kind;
    s.target = &target;
    s.id = std::move(o.id);
    s.seconds = seconds;
    s.delay = o.delay;
    s.ease = o.ease;
    s.unscaled = o.unscaled;
    s.loop = o.loop;
    s.cycles = o.cycles;
    s.onComplete = std::move(o.onComplete);
    return s;
}

// Creates the world's TweenSystem on first use. start returns 0 when it refuses a recipe, for
// example for a dead target, and the caller then gets an empty handle.
TweenHandle run(World& world, TweenSystem::Recipe recipe, Object* hide, bool hideOnComplete) {
    if (hideOnComplete && hide) recipe.hideOnComplete = Ref<Object>(hide);
    TweenSystem& system = TweenSystem::of(world);
    const auto id = system.start(std::move(recipe));
    return id ? TweenHandle(system, id) : TweenHandle();
}

// Interpolates angles the short way round, per axis.
float lerpAngle(float from, float to, float t) {
    // fmod drops whole turns but keeps the sign, so d can still be the long way round. From 350 to
    // 10, d is -340, which becomes 20, and the angle runs from 350 up to 370 rather than back
    // through 180.
    float d = std::fmod(to - from, 360.0f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return from + d * t;
}

Vec3 lerpEuler(const Vec3& a, const Vec3& b, float t) {
    return {lerpAngle(a.x, b.x, t), lerpAngle(a.y, b.y, t), lerpAngle(a.z, b.z, t)};
}

// Gives p1 at t = 0 and p2 at t = 1; p0 and p3 only shape the tangents. That is why consecutive
// segments join without a gap.
Vec3 catmullRom(const Vec3& p0, const Vec3& p1, const Vec3& p2, const Vec3& p3, float t) {
    const float t2 = t * t, t3 = t2 * t;
    return 0.5f * ((2.0f * p1) + (-p0 + p2) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t3);
}

// A path sampled for even speed: points on the curve and the distance along it to each.
struct PathTable {
    std::vector<Vec3> samples;
    std::vector<float> distance;

    // Takes 16 steps per segment, so three points give 1 + 2 * 16 = 33 samples. distance grows in
    // step with samples, never decreases, and holds the summed straight-line lengths between them.
    explicit PathTable(const std::vector<Vec3>& points) {
        constexpr int kSteps = 16;
        if (points.empty()) return;
        samples.push_back(points.front());
        distance.push_back(0);
        const auto last = static_cast<int>(points.size()) - 1;
        // Clamping the index repeats the first and last points as the missing outer neighbours of
        // the end segments.
        auto at = [&](int i) { return points[static_cast<std::size_t>(std::clamp(i, 0, last))]; };
        // Steps start at 1 because step 0 would repeat the sample that ended the previous segment.
        for (int i = 0; i < last; ++i)
            for (int s = 1; s <= kSteps; ++s) {
                const Vec3 p = catmullRom(at(i - 1), at(i), at(i + 1), at(i + 2), static_cast<float>(s) / kSteps);
                distance.push_back(distance.back() + glm::length(p - samples.back()));
                samples.push_back(p);
            }
    }
    // Finds the first sample at or beyond the wanted distance and blends from the one before it.
    // With distances 0, 2, 5 and t = 0.7, d is 3.5, which lies between 2 and 5, so f = 1.5 / 3 =
    // 0.5. Because t is clamped, easing curves that overshoot stop at the ends of a path instead
    // of passing them.
    Vec3 at(float t) const {
        if (samples.empty()) return Vec3(0);
        const float total = distance.back();
        // A single point, or points that all coincide, have no length to divide up.
        if (total <= 0) return samples.back();
        const float d = std::clamp(t, 0.0f, 1.0f) * total;
        const auto it = std::lower_bound(distance.begin(), distance.end(), d);
        if (it == distance.begin()) return samples.front();
        if (it == distance.end()) return samples.back();
        const auto i = static_cast<std::size_t>(it - distance.begin());
        const float span = distance[i] - distance[i - 1];
        const float f = span > 0 ? (d - distance[i - 1]) / span : 1.0f;
        return glm::mix(samples[i - 1], samples[i], f);
    }
};

// Start and end of a tween that captures its start value when the delay is over.
template <class T>
struct Span {
    T from{};
    T to{};
};

// Builds a tween from a getter, a setter and a mix function. begin and apply are separate
// callables, so they share the Span through a shared_ptr: begin writes from when the delay is
// over, and apply reads it at each step. get runs only once, so looping tweens reuse the first
// start value.
template <class T, class Get, class Set, class Mix>
TweenHandle tweenValue(World& world, TweenKind kind, const Live& target, T to, float seconds, Options& o, Object* hide,
                       Get get, Set set, Mix mix) {
    auto span = std::make_shared<Span<T>>();
    span->to = to;
    const bool hideIt = o.hideOnComplete;
    auto recipe = baseRecipe(kind, target, seconds, o);
    recipe.begin = [span, get] { span->from = get(); };
    recipe.apply = [span, set, mix](float t) { set(mix(span->from, span->to, t)); };
    return run(world, std::move(recipe), hide, hideIt);
}

// Neither mix clamps t, so overshooting curves do pass the target: from 0 to 10 at t = 1.1 gives
// 11.
auto mixVec3 = [](const Vec3& a, const Vec3& b, float t) { return a + (b - a) * t; };
auto mixFloat = [](float a, float b, float t) { return a + (b - a) * t; };

} // namespace

// The lambdas keep a raw Transform pointer. TweenSystem checks the object's life token before it
// calls them, so they don't run once the object is gone.
TweenHandle moveTo(Object& object, Vec3 worldPosition, float seconds, Options options) {
    Transform* tr = &object.transform();
    return tweenValue<Vec3>(
        object.world(), TweenKind::Position, object, worldPosition, seconds, options, &object,
        [tr] { return tr->position(); }, [tr](Vec3 v) { tr->setPosition(v); }, mixVec3);
}

// Shares TweenKind::Position with moveTo, so the two replace each other on one object unless their
// ids differ.
TweenHandle moveLocalTo(Object& object, Vec3 localPosition, float seconds, Options options) {
    Transform* tr = &object.transform();
    return tweenValue<Vec3>(
        object.world(), TweenKind::Position, object, localPosition, seconds, options, &object,
        [tr] { return tr->localPosition; }, [tr](Vec3 v) { tr->localPosition = v; }, mixVec3);
}

// The curve can't be built yet, because its first point is where the object stands after the
// delay. begin therefore fills the shared table, and apply depends on that having happened.
TweenHandle moveAlongPath(Object& object, std::vector<Vec3> points, float seconds, Options options, bool local) {
    Transform* tr = &object.transform();
    auto table = std::make_shared<std::unique_ptr<PathTable>>();
    const bool hideIt = options.hideOnComplete;
    auto recipe = baseRecipe(TweenKind::Position, object, seconds, options);
    recipe.begin = [tr, table, local, points = std::move(points)] {
        std::vector<Vec3> all;
        // The start is read in the same space that apply writes, so points must be local when
        // local is set and world positions otherwise.
        all.push_back(local ? tr->localPosition : tr->position());
        all.insert(all.end(), points.begin(), points.end());
        *table = std::make_unique<PathTable>(all);
    };
    recipe.apply = [tr, table, local](float t) {
        const Vec3 p = (*table)->at(t);
        if (local)
            tr->localPosition = p;
        else
            tr->setPosition(p);
    };
    return run(object.world(), std::move(recipe), &object, hideIt);
}

// Blends each Euler axis separately, so no axis turns more than 180 degrees; use rotateBy for
// longer turns.
TweenHandle rotateTo(Object& object, Vec3 worldEulerDegrees, float seconds, Options options) {
    Transform* tr = &object.transform();
    return tweenValue<Vec3>(
        object.world(), TweenKind::Rotation, object, worldEulerDegrees, seconds, options, &object,
        [tr] { return tr->eulerAngles(); }, [tr](Vec3 v) { tr->setEulerAngles(v); }, lerpEuler);
}

TweenHandle rotateLocalTo(Object& object, Vec3 localEulerDegrees, float seconds, Options options) {
    Transform* tr = &object.transform();
    return tweenValue<Vec3>(
        object.world(), TweenKind::Rotation, object, localEulerDegrees, seconds, options, &object,
        [tr] { return tr->localEulerAngles(); }, [tr](Vec3 v) { tr->setLocalEulerAngles(v); }, lerpEuler);
}

// Scales the angles by t before making the quaternion, instead of blending two quaternions,
// because 0 and 360 degrees are the same orientation and a blend wouldn't move. At t = 0.5 a 360
// degree turn is at 180.
TweenHandle rotateBy(Object& object, Vec3 localEulerDegrees, float seconds, Options options) {
    Transform* tr = &object.transform();
    auto start = std::make_shared<Quat>();
    const bool hideIt = options.hideOnComplete;
    auto recipe = baseRecipe(TweenKind::Rotation, object, seconds, options);
    recipe.begin = [tr, start] { *start = tr->localRotation; };
    recipe.apply = [tr, start, localEulerDegrees](float t) {
        // Computed from the stored start at each step, so rounding errors don't build up.
        tr->localRotation = *start * quatFromEuler(localEulerDegrees * t);
    };
    return run(object.world(), std::move(recipe), &object, hideIt);
}

TweenHandle scaleTo(Object& object, Vec3 localScale, float seconds, Options options) {
    Transform* tr = &object.transform();
    return tweenValue<Vec3>(
        object.world(), TweenKind::Scale, object, localScale, seconds, options, &object,
        [tr] { return tr->localScale; }, [tr](Vec3 v) { tr->localScale = v; }, mixVec3);
}

// Widgets move in two dimensions, so the object's present z becomes the target z. It is read at
// the call, not after the delay.
TweenHandle moveTo(UiWidget& widget, Vec2 position, float seconds, Options options) {
    Object& o = widget.object();
    return moveLocalTo(o, Vec3(position, o.transform().localPosition.z), seconds, std::move(options));
}

TweenHandle moveAlongPath(UiWidget& widget, const std::vector<Vec2>& points, float seconds, Options options) {
    Object& o = widget.object();
    std::vector<Vec3> points3;
    points3.reserve(points.size());
    for (const Vec2& p : points) points3.emplace_back(p, o.transform().localPosition.z);
    return moveAlongPath(o, std::move(points3), seconds, std::move(options), true);
}

TweenHandle rotateTo(UiWidget& widget, float degrees, float seconds, Options options) {
    UiWidget* w = &widget;
    Object& o = widget.object();
    return tweenValue<float>(
        o.world(), TweenKind::Rotation, o, degrees, seconds, options, &o, [w] { return w->rotation(); },
        [w](float v) { w->setRotation(v); }, lerpAngle);
}

TweenHandle scaleTo(UiWidget& widget, Vec2 scale, float seconds, Options options) {
    Object& o = widget.object();
    return scaleTo(o, Vec3(scale, o.transform().localScale.z), seconds, std::move(options));
}

TweenHandle scaleTo(UiWidget& widget, float scale, float seconds, Options options) {
    return scaleTo(widget, Vec2(scale), seconds, std::move(options));
}

// Alpha and colour tweens have the widget as their target, while widget moves, turns and scales
// have its object. killAll on one therefore leaves the other's tweens running.
TweenHandle alphaTo(UiWidget& widget, float alpha, float seconds, Options options) {
    UiWidget* w = &widget;
    return tweenValue<float>(
        widget.world(), TweenKind::Alpha, widget, alpha, seconds, options, &widget.object(), [w] { return w->alpha; },
        [w](float v) { w->alpha = v; }, mixFloat);
}

TweenHandle colorTo(UiWidget& widget, Color color, float seconds, Options options) {
    // The lambdas dereference tint() without a check, so a widget with no tint gets an empty
    // handle here.
    if (!widget.tint()) return {};
    UiWidget* w = &widget;
    return tweenValue<Color>(
        widget.world(), TweenKind::Color, widget, color, seconds, options, &widget.object(), [w] { return *w->tint(); },
        [w](Color c) { *w->tint() = c; }, [](const Color& a, const Color& b, float t) { return lerp(a, b, t); });
}

namespace {
// An owner that is neither an object nor a component falls back to the current world, which may be
// null.
World* worldOf(Live& owner) {
    if (auto* o = dynamic_cast<Object*>(&owner)) return &o->world();
    if (auto* c = dynamic_cast<Component*>(&owner)) return &c->world();
    return World::currentOrNull();
}
// Returns null for other owners, and run then ignores hideOnComplete.
Object* objectOf(Live& owner) {
    if (auto* o = dynamic_cast<Object*>(&owner)) return o;
    if (auto* c = dynamic_cast<Component*>(&owner)) return &c->object();
    return nullptr;
}

// Needs no begin, since the caller supplies the start value. All value tweens share one kind, so a
// second one on the same owner replaces the first unless Options::id differs.
template <class T>
TweenHandle valueTween(Live& owner, T from, T to, float seconds, std::function<void(T)> apply, Options& options) {
    World* world = worldOf(owner);
    if (!world || !apply) return {};
    const bool hideIt = options.hideOnComplete;
    auto recipe = baseRecipe(TweenKind::Value, owner, seconds, options);
    recipe.apply = [from, to, apply = std::move(apply)](float t) {
        // Colours blend through lerp; the other types use plain arithmetic.
        if constexpr (std::is_same_v<T, Color>)
            apply(lerp(from, to, t));
        else
            apply(from + (to - from) * t);
    };
    return run(*world, std::move(recipe), objectOf(owner), hideIt);
}
} // namespace

TweenHandle valueTo(Live& owner, float from, float to, float seconds, std::function<void(float)> apply,
                    Options options) {
    return valueTween<float>(owner, from, to, seconds, std::move(apply), options);
}

TweenHandle valueTo(Live& owner, Vec3 from, Vec3 to, float seconds, std::function<void(Vec3)> apply, Options options) {
    return valueTween<Vec3>(owner, from, to, seconds, std::move(apply), options);
}

TweenHandle valueTo(Live& owner, Color from, Color to, float seconds, std::function<void(Color)> apply,
                    Options options) {
    return valueTween<Color>(owner, from, to, seconds, std::move(apply), options);
}

// Looks the system up without creating it: a world without one has no tweens to stop.
void killAll(Live& target) {
    if (World* w = worldOf(target))
        if (auto* s = w->system<TweenSystem>()) s->killAll(target);
}

bool isTweening(const Live& target) {
    World* w = World::currentOrNull();
    auto* s = w ? w->system<TweenSystem>() : nullptr;
    return s && s->isTweening(target);
}

// Rebuilds the whole table at each call, so frequent lookups on one path cost 16 curve samples per
// segment each time. An empty list gives the origin. Unlike moveAlongPath, it puts no start
// position before the points.
Vec3 pointOnPath(const std::vector<Vec3>& points, float t) { return PathTable(points).at(t); }

} // namespace tween
} // namespace eng
