/*
 * Turns pointer events into clicks and animates the press. A press arms the button, moving only
 * changes its look, and a release fires if it is still armed with the pointer inside; a cancel
 * disarms it without a click. Drawing and animation both go by isPressed, so a held preview looks
 * pressed but cannot fire.
 */
#include "engine/ui/UiButton.hpp"

#include <cmath>

#include "engine/core/World.hpp"
#include "engine/ui/UiDrawContext.hpp"
#include "engine/ui/UiSystem.hpp"

namespace eng {

Event<>::Token UiButton::addListener(Object& target, std::string method) {
    Ref<Object> ref(target);
    return onClick.add([ref, method = std::move(method)] { ifLive(ref, [&](Object& o) { o.sendMessage(method); }); });
}

void UiButton::click() {
    if (!interactable) return;
    onClick.raise();
    if (auto* ui = world().system<UiSystem>()) ui->buttonClicked.raise(*this);
}

void UiButton::draw(UiDrawContext& ctx) {
    const bool pressed = interactable && isPressed();
    const Color fill = !interactable ? disabledColor : pressed ? pressedColor : color;
    // The shadow tightens while pressed, as if the button went down.
    const float shadowScale = pressed ? 0.4f : 1.0f;
    if (sprite.empty()) {
        drawPanel(ctx, fill, interactable ? shadowScale : 0.5f);
        return;
    }
    // A state without its own sprite falls back to the normal one, which the state colour still
    // tints.
    const std::string& name = !interactable && !disabledSprite.empty() ? disabledSprite
                              : pressed && !pressedSprite.empty()      ? pressedSprite
                                                                       : sprite;
    ctx.sprite(localRect(), name, fill);
}

void UiButton::pointerDown(const UiPointer&) {
    if (!interactable) return;
    down_ = true;
    pressedLook_ = true;
}

void UiButton::pointerMove(const UiPointer& p) { pressedLook_ = down_ && p.inside; }

void UiButton::pointerUp(const UiPointer& p) {
    // Decided before the flags are cleared, and they are cleared before the click, so listeners
    // see a released button.
    const bool fire = down_ && p.inside && interactable;
    down_ = pressedLook_ = false;
    if (fire) click();
}

void UiButton::pointerCancel() { down_ = pressedLook_ = false; }

void UiButton::animate(float dt) {
    // A stiff spring towards the target scale: quick to press, with a small bounce on release.
    const float target = interactable && isPressed() ? pressedScale : 1.0f;
    constexpr float stiffness = 900, damping = 28;
    // Long frames are capped because this integration diverges with large steps, such as 0.1 s. At
    // 1/60 s, a press towards 0.94 first gives velocity -0.9 and scale 0.985.
    dt = std::min(dt, 1.0f / 30.0f);
    scaleVelocity_ += ((target - scale_) * stiffness - scaleVelocity_ * damping) * dt;
    scale_ += scaleVelocity_ * dt;
    if (std::abs(target - scale_) < 1e-4f && std::abs(scaleVelocity_) < 1e-3f) {
        scale_ = target;
        scaleVelocity_ = 0;
    }
}

} // namespace eng
