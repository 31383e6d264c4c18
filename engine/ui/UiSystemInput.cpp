// UiSystem's input side: which touches the widgets take, one press per finger, and the
// immediate-mode Gui's pointer. Layout, hit tests and drawing are in UiSystem.cpp.
#include <algorithm>

#include "engine/core/World.hpp"
#include "engine/ui/UiScrollList.hpp"
#include "engine/ui/UiSystem.hpp"

namespace eng {

namespace {
// Movement (UI units) after which a press on a button inside a scroll list becomes a scroll.
constexpr float kScrollHandoff = 10;
} // namespace

bool UiSystem::firstTouchOverBuiltIn() {
    const auto& touches = world_->input().allTouches();
    return !touches.empty() && pointerOverBuiltIn(touches.front().position);
}

bool UiSystem::touchOverUi(int fingerId) {
    for (const Touch& t : world_->input().allTouches())
        if (t.fingerId == fingerId) {
            // A touch that began this frame may be asked about before the system has seen it.
            auto it = touchOverUi_.find(fingerId);
            if (it != touchOverUi_.end() && t.phase != TouchPhase::Began) return it->second;
            return pointerOverUi(t.position);
        }
    return false;
}

UiPointer UiSystem::pointerFor(UiWidget& widget, const Touch& touch, const Object* excludeForOver) {
    UiPointer p;
    p.fingerId = touch.fingerId;
    p.position = touch.position;
    p.screen = toScreen(touch.position);
    p.local = widget.screenToLocal(p.screen);
    const Hit h = hitAt(p.screen, false, nullptr);
    p.inside = !h.gui && interactiveFor(h.widget) == &widget;
    if (excludeForOver) p.over = hitAt(p.screen, false, excludeForOver).widget;
    return p;
}

void UiSystem::startPress(const Touch& touch) {
    Press press;
    press.fingerId = touch.fingerId;
    press.startScreen = toScreen(touch.position);
    const Hit h = hitAt(press.startScreen, false, nullptr);
    press.gui = h.gui;
    UiWidget* target = interactiveFor(h.widget);
    UiScrollList* scroll = scrollAround(target ? target : h.widget);
    if (!target && h.widget) {
        // A press on a plain widget inside a list scrolls it; the list itself can be the hit.
        if (auto* self = h.widget->asScrollList()) scroll = self;
        target = scroll;
    }
    // A widget held by one finger ignores the others.
    if (target &&
        std::any_of(presses_.begin(), presses_.end(), [&](const Press& p) { return p.target.get() == target; }))
        target = nullptr;
    press.target = target;
    if (scroll != target) press.scroll = scroll;
    presses_.push_back(press);
    if (target) target->pointerDown(pointerFor(*target, touch, nullptr));
}

// Follows one press; false once it is over.
bool UiSystem::followPress(Press& press, const Touch* touch) {
    UiWidget* target = press.target.get();
    if (target && !target->isActiveAndEnabled()) {
        // Hidden or disabled mid-press: it lets go without a click.
        target->pointerCancel();
        target = nullptr;
        press.target = nullptr;
    }
    if (!touch || touch->phase == TouchPhase::Cancelled || touch->phase == TouchPhase::Began) {
        // Gone, cancelled, or the same finger id came back: the old press is over.
        if (target) target->pointerCancel();
        return false;
    }
    if (touch->phase != TouchPhase::Moved && touch->phase != TouchPhase::Ended) return true;
    UiScrollList* scroll = press.scroll.get();
    if (target && scroll && target != scroll && target->yieldsToScroll() && scroll->isActiveAndEnabled() &&
        glm::length(toScreen(touch->position) - press.startScreen) >
            kScrollHandoff * scroll->toScreen().axisScale().y) {
        target->pointerCancel();
        Touch start = *touch;
        start.position = toInput(press.startScreen);
        scroll->pointerDown(pointerFor(*scroll, start, nullptr));
        press.target = scroll;
        press.scroll = nullptr;
        target = scroll;
    }
    if (target && touch->phase == TouchPhase::Moved) target->pointerMove(pointerFor(*target, *touch, nullptr));
    if (touch->phase == TouchPhase::Ended) {
        if (target) {
            target->pointerMove(pointerFor(*target, *touch, nullptr));
            if (press.target.get() == target && target->isActiveAndEnabled())
                target->pointerUp(pointerFor(*target, *touch, &target->object()));
        }
        return false;
    }
    return true;
}

void UiSystem::processPointer() {
    Input& input = world_->input();
    const auto& touches = input.allTouches();
    std::erase_if(touchOverUi_, [&](const auto& entry) {
        return std::none_of(touches.begin(), touches.end(), [&](const Touch& t) { return t.fingerId == entry.first; });
    });
    std::vector<int> firstSeen;
    for (const Touch& t : touches)
        if (t.phase == TouchPhase::Began || !touchOverUi_.count(t.fingerId)) {
            const Hit h = hitAt(toScreen(t.position), false, nullptr);
            touchOverUi_[t.fingerId] = h.widget || h.gui;
            firstSeen.push_back(t.fingerId);
        }
    // A touch that began over the UI is the widgets' for its whole life; the game never sees it.
    for (const auto& [finger, over] : touchOverUi_)
        if (over) input.takeTouch(finger);

    // One press per finger: a pad held by one finger and a button pressed by another both work.
    std::vector<Press> ongoing;
    for (Press& press : presses_) {
        const auto it =
            std::find_if(touches.begin(), touches.end(), [&](const Touch& t) { return t.fingerId == press.fingerId; });
        if (followPress(press, it == touches.end() ? nullptr : &*it)) ongoing.push_back(press);
    }
    presses_ = std::move(ongoing);

    for (const Touch& t : touches) {
        const bool fresh = std::find(firstSeen.begin(), firstSeen.end(), t.fingerId) != firstSeen.end();
        if (t.phase != TouchPhase::Began && !(t.phase == TouchPhase::Ended && fresh)) continue;
        if (std::any_of(presses_.begin(), presses_.end(), [&](const Press& p) { return p.fingerId == t.fingerId; }))
            continue;
        startPress(t);
        if (t.phase == TouchPhase::Ended) {
            // Pressed and released between two frames: a whole tap at once.
            Press done = presses_.back();
            presses_.pop_back();
            if (UiWidget* target = done.target.get(); target && target->isActiveAndEnabled())
                target->pointerUp(pointerFor(*target, t, &target->object()));
        }
    }

    const Input& in = world_->input();
    if (in.wheel() != 0) {
        const Hit h = hitAt(toScreen(in.pointerPosition()), false, nullptr);
        UiScrollList* scroll = h.widget ? h.widget->asScrollList() : nullptr;
        if (!scroll) scroll = scrollAround(h.widget);
        if (scroll) scroll->scrollBy(-in.wheel() * scroll->wheelStep);
    }
}

void UiSystem::updateGuiInput() {
    GuiInput& g = guiInput_;
    g.down = g.up = false;
    const auto& touches = world_->input().allTouches();
    if (g.active) {
        const auto it =
            std::find_if(touches.begin(), touches.end(), [&](const Touch& t) { return t.fingerId == g.fingerId; });
        if (it == touches.end() || it->phase == TouchPhase::Cancelled || it->phase == TouchPhase::Began) {
            g.active = false;
        } else {
            g.now = toScreen(it->position);
            if (it->phase == TouchPhase::Ended) {
                g.up = true;
                g.active = false;
            }
            return;
        }
    }
    for (const Touch& t : touches)
        if (t.phase == TouchPhase::Began || t.phase == TouchPhase::Ended) {
            // An ended touch we never saw begin was a tap within one frame.
            if (t.phase == TouchPhase::Ended && t.fingerId == g.fingerId && !g.active) continue;
            g.fingerId = t.fingerId;
            g.start = g.now = toScreen(t.position);
            g.down = true;
            g.up = t.phase == TouchPhase::Ended;
            g.active = !g.up;
            return;
        }
}

void UiSystem::afterInput(World& world) {
    // Input needs the layout the player is looking at; a frame without touches can use the last.
    const Input& in = world.input();
    if (!in.allTouches().empty() || in.wheel() != 0)
        layout();
    else
        ensureLayout();
    processPointer();
    updateGuiInput();
}

} // namespace eng
