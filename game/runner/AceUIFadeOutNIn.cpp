/*
 * Replays a fade on the widgets of a screen when it is enabled again, working from a list of the
 * opacities they had when first noted. The list is topped up before the fade starts.
 */
#include "game/runner/AceUIFadeOutNIn.hpp"

#include <algorithm>

#include "engine/core/Object.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/UiLabel.hpp"

namespace game {

void AceUIFadeOutNIn::noteNewWidgets() {
    for (eng::UiWidget* w : object().getComponentsInChildren<eng::UiWidget>(true)) {
        const eng::Color* tint = w->tint();
        if (!tint) continue;
        // A widget already listed keeps its first opacity, so reopening during a fade cannot
        // record a half-faded value as the goal.
        const bool known = std::any_of(seen_.begin(), seen_.end(), [w](const Seen& s) { return s.widget.get() == w; });
        if (!known) seen_.push_back({w, tint->a, dynamic_cast<eng::UiLabel*>(w) != nullptr});
    }
}

void AceUIFadeOutNIn::onEnable() {
    noteNewWidgets();
    if (!shownBefore_) {
        shownBefore_ = true;
        return;
    }
    for (const Seen& s : seen_) {
        eng::ifLive(s.widget, [&](eng::UiWidget& w) {
            eng::Color* tint = w.tint();
            if (!tint) return;
            if (s.text) {
                tint->a = s.alpha;
                return;
            }
            const eng::Color target = tint->withAlpha(s.alpha);
            // The target colour is taken before the opacity drops to zero.
            tint->a = 0;
            eng::tween::colorTo(w, target, TimeToFadeIN, {.ease = eng::Ease::Linear, .unscaled = true});
        });
    }
}

} // namespace game
