/*
 * Draws a background and, above value 0, a fill on top whose rectangle comes from fillRect().
 */
#include "engine/ui/UiProgressBar.hpp"

#include <algorithm>

#include "engine/ui/UiDrawContext.hpp"

namespace eng {

UiRect UiProgressBar::fillRect() const {
    const UiRect& r = localRect();
    // Padding wider than half the bar leaves a size of 0 instead of a negative one.
    const UiRect inner{r.x + padding, r.y + padding, std::max(0.0f, r.w - 2 * padding),
                       std::max(0.0f, r.h - 2 * padding)};
    const float v = std::clamp(value, 0.0f, 1.0f);
    // A rounded fill never gets thinner than it is tall, so a little progress shows as a dot.
    const bool round = cornerRadius < 0 || cornerRadius > 0;
    if (vertical) {
        float h = inner.h * v;
        // In a bar 20 wide and 200 high, a value of 0.05 gives 10, raised to 20.
        if (round && v > 0) h = std::max(h, std::min(inner.w, inner.h));
        // Since y grows downwards, the top edge moves up as the fill grows from the bottom.
        return {inner.x, inner.y + inner.h - h, inner.w, h};
    }
    float w = inner.w * v;
    if (round && v > 0) w = std::max(w, std::min(inner.h, inner.w));
    return {inner.x, inner.y, w, inner.h};
}

void UiProgressBar::draw(UiDrawContext& ctx) {
    const UiRect& r = localRect();
    const float radius = cornerRadius < 0 ? std::min(r.w, r.h) * 0.5f : cornerRadius;
    ctx.rect(r, backgroundColor, radius);
    if (value <= 0) return;
    const UiRect f = fillRect();
    // Taking the padding off the radius keeps the inner corners parallel to the outer ones: 10
    // with padding 3 gives 7.
    const float fillRadius = cornerRadius < 0 ? std::min(f.w, f.h) * 0.5f : std::max(0.0f, cornerRadius - padding);
    ctx.rect(f, fillColor, fillRadius);
}

} // namespace eng
