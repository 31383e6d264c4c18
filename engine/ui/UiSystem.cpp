/*
 * Places the widgets of each canvas, finds the one under a point and produces the draw lists.
 * layout() walks the object trees through visit() and fills placed_ in drawing order, with one
 * range per canvas in ranges_; hit tests read that list backwards, and drawing reads it forwards.
 * placed_ holds plain pointers, so registering or removing a widget marks the layout dirty and
 * queries call ensureLayout() first. In a frame, afterUpdate() animates the widgets, then
 * beforeRender() lays out again, builds the lists and runs the immediate GUI pass if it is still
 * due.
 */
#include "engine/ui/UiSystem.hpp"

#include <algorithm>
#include <limits>
#include <span>

#include "engine/core/World.hpp"
#include "engine/tween/TweenSystem.hpp"
#include "engine/ui/SpriteAtlas.hpp"
#include "engine/ui/UiButton.hpp"
#include "engine/ui/UiCanvas.hpp"
#include "engine/ui/UiDrawContext.hpp"
#include "engine/ui/UiScrollList.hpp"

namespace eng {

namespace {
// Maps all four corners, since a turn can put any of them outermost: a 10 by 10 square turned 45
// degrees gives a box about 14.1 wide.
UiRect boundsOf(const UiAffine& m, const UiRect& r) {
    const Vec2 c[4] = {m.apply({r.x, r.y}), m.apply({r.x + r.w, r.y}), m.apply({r.x, r.y + r.h}),
                       m.apply({r.x + r.w, r.y + r.h})};
    Vec2 lo = c[0], hi = c[0];
    for (const Vec2& p : c) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

UiRect intersect(const UiRect& a, const UiRect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    // Rectangles that do not meet give a width or height of 0, and contains() accepts no point in
    // such a rectangle.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

bool overlaps(const UiRect& a, const UiRect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// Unlike UiRect::contains(), this includes the right and bottom edges.
bool localContains(const UiRect& r, Vec2 p) { return p.x >= r.x && p.y >= r.y && p.x <= r.x + r.w && p.y <= r.y + r.h; }

// An object counts as being under itself.
bool isUnder(const Object& o, const Object* ancestor) {
    for (const Object* at = &o; at; at = at->parent())
        if (at == ancestor) return true;
    return false;
}

// The z angle of a widget's rotation (degrees counter-clockwise), quick for the usual pure turn.
float zDegrees(const Quat& q) {
    // A pure turn about z by angle a is stored as z = sin(a/2), w = cos(a/2), so twice the
    // arctangent gives a back without a full Euler conversion.
    if (std::abs(q.x) < 1e-6f && std::abs(q.y) < 1e-6f) return glm::degrees(2.0f * std::atan2(q.z, q.w));
    float z = eulerFromQuat(q).z;
    return z > 180 ? z - 360 : z;
}
} // namespace

// Visits enabled widgets in component order; an object without an entry is simply skipped.
template <class Fn>
void UiSystem::forEachLiveWidget(const Object& object, Fn&& fn) const {
    if (const ObjectUi* ui = uiOf(object))
        for (std::size_t i = 0; i < ui->widgets.size(); ++i)
            if (UiWidget* w = ui->widgets[i]; w->isActiveAndEnabled()) fn(*w);
}

void UiSystem::addWidget(UiWidget& widget) {
    auto& list = objects_[&widget.object()].widgets;
    // Registering the same widget twice has no effect.
    if (std::find(list.begin(), list.end(), &widget) != list.end()) return;
    // Keep component order: the first widget on an object gives it its rectangle.
    const auto& comps = widget.object().components();
    auto indexOf = [&](const UiWidget* w) {
        for (std::size_t i = 0; i < comps.size(); ++i)
            if (comps[i].get() == w) return i;
        // A widget missing from the component list sorts behind those that are in it.
        return comps.size();
    };
    const std::size_t at = indexOf(&widget);
    // Inserts before the first widget with a later component index: a newcomer at 1 goes between
    // those at 0 and 3.
    auto pos = std::find_if(list.begin(), list.end(), [&](const UiWidget* w) { return indexOf(w) > at; });
    list.insert(pos, &widget);
    layoutDirty_ = true;
}

void UiSystem::removeWidget(UiWidget& widget) {
    auto it = objects_.find(&widget.object());
    if (it == objects_.end()) return;
    std::erase(it->second.widgets, &widget);
    layoutDirty_ = true;
    // The entry is shared with the canvas root, so it goes only when neither widgets nor a canvas
    // are left.
    if (it->second.widgets.empty() && !it->second.canvas) objects_.erase(it);
}

void UiSystem::setCanvasRoot(const Object& object, UiCanvas* canvas) {
    layoutDirty_ = true;
    if (canvas) {
        objects_[&object].canvas = canvas;
        return;
    }
    auto it = objects_.find(&object);
    if (it == objects_.end()) return;
    it->second.canvas = nullptr;
    if (it->second.widgets.empty()) objects_.erase(it);
}

UiSystem::UiSystem(World& world) : world_(&world) {}
UiSystem::~UiSystem() = default;

UiSystem& UiSystem::of(World& world) {
    if (auto* s = world.system<UiSystem>()) return *s;
    // Widgets start tweens from their handlers; the tween system must exist before them.
    TweenSystem::of(world);
    return world.addSystem<UiSystem>(world);
}

// A font service in the world wins; otherwise the default metrics are used, and asking for them
// creates the UI system if there is none yet.
const FontMetrics& UiSystem::fontMetrics(World& world) {
    if (const auto* m = world.service<FontMetrics>()) return *m;
    return of(world).defaultMetrics_;
}

// Input has y growing upwards and the UI downwards. The flip is its own inverse, so both
// directions share one formula: in a window 720 high, 100 becomes 620 and 620 becomes 100.
Vec2 UiSystem::toScreen(Vec2 p) const { return {p.x, world_->input().screenSize().y - p.y}; }
Vec2 UiSystem::toInput(Vec2 p) const { return {p.x, world_->input().screenSize().y - p.y}; }

void UiSystem::addCanvas(UiCanvas& canvas) {
    for (const auto& c : canvases_)
        if (c.get() == &canvas) return;
    canvases_.emplace_back(&canvas);
    layoutDirty_ = true;
}

void UiSystem::removeCanvas(UiCanvas& canvas) {
    // Handles whose canvas is already gone are swept out on the same occasion.
    std::erase_if(canvases_, [&](const Ref<UiCanvas>& c) { return !c || c.get() == &canvas; });
    layoutDirty_ = true;
}

// ---------------------------------------------------------------- layout

void UiSystem::ensureLayout() {
    const std::uint64_t frame = world_->time().frameCount();
    // A layout from the previous frame still counts, since beforeRender() makes a fresh one: in
    // frame 10 one from frame 9 stands, while one from frame 8 is redone.
    if (layoutDirty_ || layoutFrame_ + 1 < frame || layoutWindow_ != world_->input().screenSize()) layout();
}

void UiSystem::layout() {
    ++layoutCount_;
    layoutFrame_ = world_->time().frameCount();
    layoutWindow_ = world_->input().screenSize();
    layoutDirty_ = false;
    placed_.clear();
    ranges_.clear();
    // Dead handles must go before the loop below, which dereferences each one.
    std::erase_if(canvases_, [](const Ref<UiCanvas>& c) { return !c; });
    std::vector<UiCanvas*> sorted;
    for (const auto& c : canvases_)
        if (c->isActiveAndEnabled()) sorted.push_back(c.get());
    // A higher sortOrder comes later and so ends up on top; equal orders fall back to creation
    // order, which keeps the result stable between frames.
    std::stable_sort(sorted.begin(), sorted.end(), [](const UiCanvas* a, const UiCanvas* b) {
        return a->sortOrder != b->sortOrder ? a->sortOrder < b->sortOrder : a->creationIndex() < b->creationIndex();
    });
    const Vec2 window = world_->input().screenSize();
    for (UiCanvas* c : sorted) {
        const float s = c->scaleFor(window);
        // The root rectangle is the window in UI units: at scale 2, a 1280 by 720 window is 640 by
        // 360.
        const Vec2 units = window / s;
        const std::size_t begin = placed_.size();
        visit(c->object(), UiAffine::scale({s, s}), {0, 0, units.x, units.y}, {}, Color{1, 1, 1, 1}, c->builtIn, true);
        ranges_.push_back({begin, placed_.size()});
    }
}

// Places an object before its children, so children draw above it and later siblings above earlier
// ones. Returns the object's box in its parent's space, or nothing when it is inactive or the root
// of another canvas, which keeps it out of a scroll list's measured extent.
std::optional<UiRect> UiSystem::visit(Object& object, const UiAffine& parentToScreen, const UiRect& parentRect,
                                      const UiClip& clip, Color tint, bool builtIn, bool isRoot) {
    if (!object.activeInHierarchy()) return std::nullopt;
    const ObjectUi* ui = uiOf(object);
    if (!isRoot && ui && ui->canvas) return std::nullopt; // a nested canvas is its own tree

    const UiWidget* first = ui && !ui->widgets.empty() ? ui->widgets.front() : nullptr;
    const Transform& tr = object.transform();
    const Vec2 scale(tr.localScale);
    const float rotation = zDegrees(tr.localRotation);

    UiAffine local;
    UiRect rect = parentRect;
    if (!isRoot) {
        Vec2 pivotAt(tr.localPosition);
        // An object without widgets hands its parent's rectangle on to its children, moved by its
        // own transform.
        if (first) {
            const Vec2 origin(parentRect.x, parentRect.y), extent(parentRect.w, parentRect.h);
            const Vec2 aMin = origin + extent * first->anchorMin;
            const Vec2 aMax = origin + extent * first->anchorMax;
            // Size is added to the span between the anchors. In a parent 400 wide, anchors 0 and 1
            // with size -20 give 380, while both anchors at 0.5 with size 100 give 100.
            const Vec2 size = (aMax - aMin) + first->size;
            pivotAt += aMin + (aMax - aMin) * first->pivot;
            // The pivot sits at the local origin, so the scale and rotation below act about it: a
            // width of 100 with pivot 0.5 runs from -50 to 50.
            rect = {-first->pivot.x * size.x, -first->pivot.y * size.y, size.x, size.y};
        }
        local = UiAffine::translate(pivotAt) * UiAffine::rotate(rotation) * UiAffine::scale(scale);
    }

    // Layout runs no game code, so the object's widget list stays put while we walk it.
    const std::span<UiWidget* const> widgets =
        ui ? std::span<UiWidget* const>(ui->widgets) : std::span<UiWidget* const>();

    float visual = 1, ownAlpha = 1;
    Color childTint{1, 1, 1, 1};
    bool family = builtIn;
    UiScrollList* scroll = nullptr;
    for (UiWidget* wp : widgets) {
        if (!wp->isActiveAndEnabled()) continue;
        UiWidget& w = *wp;
        // Scale, alpha and child tint of the enabled widgets on one object multiply, and the first
        // scroll list among them is the one used.
        visual *= w.visualScale();
        ownAlpha *= w.alpha;
        const Color t = w.childTint();
        childTint = {childTint.r * t.r, childTint.g * t.g, childTint.b * t.b, childTint.a * t.a};
        family = family || w.builtIn;
        if (!scroll) scroll = w.asScrollList();
    }
    UiAffine toScreen = parentToScreen * local;
    if (visual != 1) {
        const Vec2 c{rect.x + rect.w * 0.5f, rect.y + rect.h * 0.5f};
        // Moves the rectangle's centre to the origin, scales and moves it back, so the visual
        // scale grows evenly on all sides wherever the pivot is.
        toScreen = toScreen * UiAffine::translate(c) * UiAffine::scale(Vec2(visual)) * UiAffine::translate(-c);
    }
    // Alpha goes into the tint and so fades the object and its descendants; childTint is applied
    // further down, to the children alone.
    tint.a *= ownAlpha;
    for (UiWidget* w : widgets)
        if (w->isActiveAndEnabled()) {
            w->setLayout(toScreen, parentToScreen, rect, clip, layoutCount_);
            placed_.push_back({w, toScreen, rect, clip, tint, family, false});
        }

    UiAffine childParent = toScreen;
    UiClip childClip = clip;
    if (scroll) {
        // The clip is an upright box in window pixels, even for a turned list, and a list inside
        // another keeps just the overlap of both.
        const UiRect view = boundsOf(toScreen, rect);
        childClip = {true, clip.on ? intersect(clip.rect, view) : view};
        childParent = toScreen * UiAffine::translate(scroll->contentOffset());
    }
    float extent = 0;
    const auto& children = object.children();
    for (std::size_t i = 0; i < children.size(); ++i) {
        const Color under{tint.r * childTint.r, tint.g * childTint.g, tint.b * childTint.b, tint.a * childTint.a};
        const auto b = visit(*children[i], childParent, rect, childClip, under, family, false);
        // The child's box leaves out the scroll offset, which sits in childParent, so the extent
        // does not change while scrolling. With rect.y at -150 and a child ending at 250, the
        // extent is 400.
        if (scroll && b) extent = std::max(extent, scroll->vertical ? b->y + b->h - rect.y : b->x + b->w - rect.x);
    }
    if (scroll) scroll->setMeasuredExtent(extent);
    // A second entry after the children puts the overlay on top of them. It uses the object's own
    // clip, not the one made for the children.
    for (UiWidget* w : widgets)
        if (w->isActiveAndEnabled() && w->drawsOverChildren())
            placed_.push_back({w, toScreen, rect, clip, tint, family, true});
    // Built from the local transform without the visual scale, so a widget's visual scale does not
    // alter a list's scroll length.
    return boundsOf(local, rect);
}

// ---------------------------------------------------------------- hit tests

UiSystem::Hit UiSystem::hitAt(Vec2 screen, bool builtInOnly, const Object* excluded) const {
    // Immediate GUI controls win over widgets, and a search limited to built-in widgets passes
    // them by.
    if (!builtInOnly)
        for (const UiRect& r : guiControls_)
            if (r.contains(screen)) return {nullptr, true};
    // Backwards, because the entry drawn last is on top.
    for (auto it = placed_.rbegin(); it != placed_.rend(); ++it) {
        const Placed& p = *it;
        // Overlay entries repeat a widget that already has a normal entry. The enabled state is
        // asked again because it may have changed since the layout.
        if (p.overlay || !p.widget->raycastTarget || (builtInOnly && !p.builtIn) || !p.widget->isActiveAndEnabled())
            continue;
        if (p.clip.on && !p.clip.rect.contains(screen)) continue;
        // A transform without an inverse, such as one with scale 0, leaves nothing to hit.
        if (!p.toScreen.invertible() || !localContains(p.local, p.toScreen.inverse().apply(screen))) continue;
        // Skipping the excluded object and its descendants lets the search reach what lies beneath
        // them.
        if (excluded && isUnder(p.widget->object(), excluded)) continue;
        return {p.widget, false};
    }
    return {};
}

UiWidget* UiSystem::hitTest(Vec2 point) {
    ensureLayout();
    return hitAt(toScreen(point), false, nullptr).widget;
}

UiWidget* UiSystem::hitTestBuiltIn(Vec2 point) {
    ensureLayout();
    return hitAt(toScreen(point), true, nullptr).widget;
}

bool UiSystem::pointerOverUi(Vec2 point) {
    ensureLayout();
    const Hit h = hitAt(toScreen(point), false, nullptr);
    return h.widget || h.gui;
}

bool UiSystem::pointerOverBuiltIn(Vec2 point) { return hitTestBuiltIn(point) != nullptr; }

// Climbs from the hit widget to the nearest object with an interactive one, so a press on a
// button's label can reach the button.
UiWidget* UiSystem::interactiveFor(UiWidget* hit) const {
    if (!hit) return nullptr;
    for (Object* o = &hit->object(); o; o = o->parent()) {
        UiWidget* found = nullptr;
        forEachLiveWidget(*o, [&](UiWidget& w) {
            if (!found && w.interactive()) found = &w;
        });
        if (found) return found;
        // Checked after the object's own widgets, so those on the canvas root still count but
        // nothing above it does.
        if (const ObjectUi* ui = uiOf(*o); ui && ui->canvas) break;
    }
    return nullptr;
}

UiScrollList* UiSystem::scrollAround(UiWidget* from) const {
    if (!from) return nullptr;
    for (Object* o = &from->object(); o; o = o->parent()) {
        UiScrollList* found = nullptr;
        forEachLiveWidget(*o, [&](UiWidget& w) {
            // Leaving out the starting widget lets a scroll list find the list around it.
            if (!found && &w != from) found = w.asScrollList();
        });
        if (found) return found;
        if (const ObjectUi* ui = uiOf(*o); ui && ui->canvas) break;
    }
    return nullptr;
}

void UiSystem::afterUpdate(World& world) {
    // The updates may have moved, added or removed widgets.
    ensureLayout();
    // Unscaled time keeps widgets animating when game time is slowed or paused.
    const float dt = world.time().unscaledDelta();
    // Overlay entries are skipped, or a widget that has both kinds would advance twice in a frame.
    for (const Placed& p : placed_)
        if (!p.overlay) world.guarded(*p.widget, "animate", [&] { p.widget->animate(dt); });
}

// ---------------------------------------------------------------- drawing

void UiSystem::buildDrawLists() {
    drawLists_.resize(ranges_.size());
    const SpriteAtlas* atlas = world_->service<SpriteAtlas>();
    const FontMetrics& metrics = fontMetrics(*world_);
    for (std::size_t i = 0; i < ranges_.size(); ++i) {
        UiDrawList& list = drawLists_[i];
        list.clear();
        list.atlas = atlas;
        UiDrawContext ctx(list, metrics, atlas);
        for (std::size_t k = ranges_[i].begin; k < ranges_[i].end; ++k) {
            const Placed& p = placed_[k];
            // Near-invisible widgets are not drawn, though hitAt() does not look at the tint and
            // can still return them.
            if (p.tint.a <= 0.001f) continue;
            // Widgets wholly outside their clip are dropped here, which spares long lists the cost
            // of drawing their hidden rows.
            if (p.clip.on && !overlaps(p.clip.rect, boundsOf(p.toScreen, p.local))) continue;
            ctx.setWidget(p.toScreen, p.tint, p.clip);
            world_->guarded(*p.widget, "draw", [&] {
                if (p.overlay)
                    p.widget->drawOverChildren(ctx);
                else
                    p.widget->draw(ctx);
            });
        }
    }
}

void UiSystem::beforeRender(World& world) {
    // Runs whether or not anything was marked dirty, so the lists built next show this frame's
    // final state.
    layout();
    buildDrawLists();
    if (guiEveryFrame_ || world.rendersThisFrame()) {
        // guiDrawList() may already have run the pass in this frame; the frame number keeps it to
        // one.
        if (guiFrame_ != world.time().frameCount()) runGuiPass();
    } else if (guiFrame_ != world.time().frameCount()) {
        // With no pass in this frame, old controls must neither be drawn nor go on blocking the
        // pointer.
        guiControls_.clear();
        gui_.clear();
    }
}

void UiSystem::runGuiPass() {
    // Stored before the pass starts, so a call to guiDrawList() from inside it does not start
    // another.
    guiFrame_ = world_->time().frameCount();
    gui_.clear();
    gui_.atlas = world_->service<SpriteAtlas>();
    guiControlsThisPass_.clear();
    inGuiPass_ = true;
    world_->runGuiPass();
    inGuiPass_ = false;
    // Swapped in at the end, so hit tests made during the pass still see the complete set from the
    // pass before.
    guiControls_.swap(guiControlsThisPass_);
}

// Runs the pass on demand when this frame has not had one, so the list returned belongs to the
// current frame.
const UiDrawList& UiSystem::guiDrawList() {
    if (guiFrame_ != world_->time().frameCount()) runGuiPass();
    return gui_;
}

} // namespace eng
