/*
 * Fades an overlay in after a delay once Show is called, on unscaled time so that a stopped game
 * clock does not hold it up.
 */
#include "game/minigames/drawlines/BlackArea.hpp"

#include <algorithm>

#include "engine/core/World.hpp"
#include "engine/ui/UiWidget.hpp"

namespace game::drawlines {

void BlackArea::onCreate() {
    if (!overlay)
        if (auto* own = getComponent<eng::UiWidget>()) overlay = *own;
    eng::ifLive(overlay, [](eng::UiWidget& w) { w.alpha = 0; });
}

void BlackArea::Show() {
    eng::ifLive(overlay, [this](eng::UiWidget& w) {
        w.object().setActive(true);
        w.raycastTarget = true; // nothing under the fade can be touched any more
        showing_ = true;
        // A repeated Show restarts the delay but keeps the alpha reached.
        waited_ = 0;
    });
}

void BlackArea::onUpdate() {
    if (!showing_) return;
    waited_ += world().time().unscaledDelta();
    if (waited_ < delaySeconds) return;
    // A zero fade time completes in one step; at 0.35, a frame of 0.035 seconds adds 0.1.
    const float step = fadeSeconds > 0 ? world().time().unscaledDelta() / fadeSeconds : 1.0f;
    eng::ifLive(overlay, [step](eng::UiWidget& w) { w.alpha = std::min(1.0f, w.alpha + step); });
}

} // namespace game::drawlines
