/*
 * Works out the pixels per UI unit and registers the canvas with the UI system: as its object's
 * root from creation to destruction, and in the canvas list only while enabled.
 */
#include "engine/ui/UiCanvas.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/World.hpp"
#include "engine/ui/UiSystem.hpp"

namespace eng {

float UiCanvas::scaleFor(Vec2 window) const {
    const Vec2 ref = glm::max(referenceResolution, Vec2(1));
    if (scaleMode == ScaleMode::Fit)
        return std::min(std::max(window.x, 1.0f) / ref.x, std::max(window.y, 1.0f) / ref.y);
    // Blending logarithms treats doubling and halving alike: ratios 2 and 0.5 blended equally give
    // 1, not 1.25.
    const float w = std::log(std::max(window.x, 1.0f) / ref.x);
    const float h = std::log(std::max(window.y, 1.0f) / ref.y);
    const float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    return std::exp(w + (h - w) * m);
}

void UiCanvas::onCreate() {
    UiSystem& ui = UiSystem::of(world());
    creationIndex_ = ui.nextCanvasIndex();
    ui.setCanvasRoot(object(), this);
}

void UiCanvas::onDestroy() {
    if (auto* ui = world().system<UiSystem>()) ui->setCanvasRoot(object(), nullptr);
}

void UiCanvas::onEnable() { UiSystem::of(world()).addCanvas(*this); }

void UiCanvas::onDisable() {
    if (auto* ui = world().system<UiSystem>()) ui->removeCanvas(*this);
}

} // namespace eng
