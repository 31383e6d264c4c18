/*
 * Widgets register with the World's UI system on creation and leave it on destruction. Their
 * placement is kept in anchors, pivot, size and the Transform, while setLayout stores the resolved
 * rectangle and matrices. The screen queries read those stored results, so a moved widget reports
 * its old place until the next layout.
 */
#include "engine/ui/UiWidget.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/UiSystem.hpp"

namespace eng {

UiWidget::UiWidget() = default;

void UiWidget::onCreate() { UiSystem::of(world()).addWidget(*this); }

void UiWidget::onEnable() {
    // Looks the system up without adding it, so nothing happens when the World has none.
    if (auto* ui = world().system<UiSystem>()) ui->markLayoutDirty();
}

void UiWidget::onDisable() {
    if (auto* ui = world().system<UiSystem>()) ui->markLayoutDirty();
}

void UiWidget::onDestroy() {
    if (auto* ui = world().system<UiSystem>()) ui->removeWidget(*this);
}

void UiWidget::place(const UiRect& r) {
    setAnchor({0, 0});
    pivot = {0.5f, 0.5f};
    size = {r.w, r.h};
    // The pivot is the centre, so the position is too: {10, 20, 100, 40} gives size 100 by 40 and
    // position (60, 40).
    setPosition({r.x + r.w * 0.5f, r.y + r.h * 0.5f});
}

void UiWidget::stretch(float left, float top, float right, float bottom) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    pivot = {0.5f, 0.5f};
    // With stretched anchors, size is relative to the parent's. Insets of 10 left and 30 right
    // give width -40 and x -10: in a 200-wide parent, a span from 10 to 170.
    size = {-(left + right), -(top + bottom)};
    setPosition({(left - right) * 0.5f, (top - bottom) * 0.5f});
}

Vec2 UiWidget::position() const { return Vec2(transform().localPosition); }

void UiWidget::setPosition(Vec2 p) {
    transform().localPosition.x = p.x;
    transform().localPosition.y = p.y;
}

float UiWidget::rotation() const {
    float z = transform().localEulerAngles().z;
    // Maps angles above 180 to negative ones, so 350 reads as -10.
    if (z > 180) z -= 360;
    return z;
}

void UiWidget::setRotation(float degreesCcw) { transform().localRotation = quatFromEuler({0, 0, degreesCcw}); }

Vec2 UiWidget::scale() const { return Vec2(transform().localScale); }

void UiWidget::setScale(Vec2 s) {
    transform().localScale.x = s.x;
    transform().localScale.y = s.y;
}

UiRect UiWidget::screenBounds() const {
    const UiRect& r = localRect_;
    const Vec2 corners[4] = {toScreen_.apply({r.x, r.y}), toScreen_.apply({r.x + r.w, r.y}),
                             toScreen_.apply({r.x, r.y + r.h}), toScreen_.apply({r.x + r.w, r.y + r.h})};
    // Under rotation any corner can be the extreme one, so all four are compared.
    Vec2 lo = corners[0], hi = corners[0];
    for (const Vec2& c : corners) {
        lo = glm::min(lo, c);
        hi = glm::max(hi, c);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Vec2 UiWidget::screenToLocal(Vec2 screen) const {
    // A widget scaled to zero has no inverse; the far-off point then misses any ordinary
    // rectangle.
    return toScreen_.invertible() ? toScreen_.inverse().apply(screen) : Vec2(1e9f);
}

void UiWidget::setLayout(const UiAffine& toScreen, const UiAffine& parentToScreen, const UiRect& local,
                         const UiClip& clip, std::uint64_t frame) {
    toScreen_ = toScreen;
    parentToScreen_ = parentToScreen;
    localRect_ = local;
    clip_ = clip;
    laidOutFrame_ = frame;
}

} // namespace eng
