#pragma once
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/UiAffine.hpp"
#include "engine/ui/UiDrawList.hpp"

namespace eng {

class UiDrawContext;
class UiScrollList;
class UiWidget;

// Where a pointer is, as a widget's input hooks see it.
struct UiPointer {
    int fingerId = 0;
    Vec2 position{0};    // input pixels, y up from the bottom-left (as eng::Input)
    Vec2 screen{0};      // window pixels, y down from the top-left (as UiRect)
    Vec2 local{0};       // in the receiving widget's own space (UI units, y down, origin at its pivot)
    bool inside = false; // the receiving widget is the one under the pointer
    Ref<UiWidget> over;  // drag end: the topmost widget under the pointer, the dragged item excluded
};

// Clipping of a widget by the scroll lists around it, in window pixels.
struct UiClip {
    bool on = false;
    UiRect rect;
};

// The base of every widget: a rectangle in its parent's rectangle, placed like this:
//   - anchorMin/anchorMax (0..1 of the parent's rectangle, y down) pick a reference point, or
//     a stretched area when they differ;
//   - size is the widget's size in UI units (on a stretched axis: added to the stretched size);
//   - pivot (0..1 of the widget, y down) is the point placed at the anchor plus the object's
//     local position (x, y), and the point it rotates and scales about;
//   - the object's local rotation about z (degrees counter-clockwise) and local scale (x, y).
// Widgets live on objects under a UiCanvas; an object holds one rectangle, given by its first
// widget, which every widget on it shares. An object with no widget under a canvas spans its
// parent's rectangle. The system draws objects in tree order (children over parents).
//
// A plain UiWidget draws nothing; as a raycast target it is an invisible hit area.
class UiWidget : public Clonable<UiWidget> {
public:
    UiWidget();

    Vec2 anchorMin{0, 0};
    Vec2 anchorMax{0, 0};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 size{100, 100};
    float alpha = 1;            // multiplies the alpha of this widget and of everything under it
    bool raycastTarget = false; // hit tests find it (panels, images and controls default to true)
    bool builtIn = false;       // part of the built-in widget family (children inherit it)

    // Placement helpers. place() anchors to the parent's top-left corner, pivot in the middle.
    void place(const UiRect& rectInParent);
    void setAnchor(Vec2 anchor) { anchorMin = anchorMax = anchor; }
    // Fills the parent, inset by the given margins.
    void stretch(float left = 0, float top = 0, float right = 0, float bottom = 0);
    Vec2 position() const;
    void setPosition(Vec2 p);
    float rotation() const;
    void setRotation(float degreesCcw);
    Vec2 scale() const;
    void setScale(Vec2 s);

    // The widget's main colour for colour tweens, or null.
    virtual Color* tint() { return nullptr; }
    // Controls (buttons, toggles, sliders, drag items, scroll lists) take pointer presses.
    virtual bool interactive() const { return false; }
    // A control that lets a scroll list around it take over a press that turns into a drag.
    virtual bool yieldsToScroll() const { return true; }
    virtual UiScrollList* asScrollList() { return nullptr; }

    // Widgets register with the UI system for their whole life and tell it when they show or
    // hide; these hooks are kept for that (put behaviour in a component next to the widget).
    void onCreate() final;
    void onEnable() final;
    void onDisable() final;
    void onDestroy() final;

    // Last layout, refreshed by the UiSystem each time it lays the tree out (every frame).
    bool laidOut() const { return laidOutFrame_ != 0; }
    const UiAffine& toScreen() const { return toScreen_; }
    const UiAffine& parentToScreen() const { return parentToScreen_; }
    // This widget's rectangle in its own space (origin at the pivot).
    const UiRect& localRect() const { return localRect_; }
    // Axis-aligned bounds in window pixels.
    UiRect screenBounds() const;
    Vec2 screenToLocal(Vec2 screen) const;

    // ---- engine side: the UiSystem calls these.
    virtual void draw(UiDrawContext&) {}
    virtual void drawOverChildren(UiDrawContext&) {}
    virtual bool drawsOverChildren() const { return false; }
    virtual void pointerDown(const UiPointer&) {}
    virtual void pointerMove(const UiPointer&) {}
    virtual void pointerUp(const UiPointer&) {}
    virtual void pointerCancel() {}
    // Own animations (press feedback, knobs); real seconds, so they run while paused.
    virtual void animate(float) {}
    // Extra scale about the rectangle's centre, for press feedback; not part of the transform.
    virtual float visualScale() const { return 1; }
    // Multiplies the colours (and alpha) of everything under this widget, not the widget itself:
    // a disabled button greys out its caption and icon.
    virtual Color childTint() const { return {1, 1, 1, 1}; }
    void setLayout(const UiAffine& toScreen, const UiAffine& parentToScreen, const UiRect& local, const UiClip& clip,
                   std::uint64_t frame);
    const UiClip& clip() const { return clip_; }

private:
    UiAffine toScreen_;
    UiAffine parentToScreen_;
    UiRect localRect_;
    UiClip clip_;
    std::uint64_t laidOutFrame_ = 0;
};

} // namespace eng
