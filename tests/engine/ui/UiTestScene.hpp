#pragma once
#include <memory>
#include <string>

#include "engine/ui/UiCanvas.hpp"
#include "engine/ui/UiPanel.hpp"
#include "engine/ui/UiSystem.hpp"
#include "support/TestWorld.hpp"

namespace eng::test {

// Small helpers for widget tests: a canvas and widgets placed by their top-left rectangles
// (UI units, which equal window pixels at the default 1280x720).
inline UiCanvas& makeCanvas(World& w, const std::string& name = "Canvas", int sortOrder = 0) {
    UiCanvas& c = w.createObject(name).addComponent<UiCanvas>();
    c.sortOrder = sortOrder;
    return c;
}

template <class T>
T& makeWidget(Object& parent, const std::string& name, UiRect rect) {
    Object& o = parent.world().createObject(name, &parent);
    T& widget = o.addComponent<T>();
    widget.place(rect);
    return widget;
}

// Window pixels (y down, as the input script takes them) of a rectangle's centre.
inline Vec2 centreOf(const UiRect& r) { return {r.x + r.w * 0.5f, r.y + r.h * 0.5f}; }

// Input pixels (y up) of a window point, for the hit-test calls.
inline Vec2 inputPoint(World& w, Vec2 screen) { return {screen.x, w.input().screenSize().y - screen.y}; }

inline void play(TestWorld& w, InputScript script) {
    w->setInputScript(std::make_shared<InputScript>(std::move(script)));
}

} // namespace eng::test
