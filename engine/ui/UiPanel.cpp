/*
 * Draws the panel as a single rectangle command, which drawPanel() completes with border and
 * shadow so that derived widgets can vary fill and shadow size.
 */
#include "engine/ui/UiPanel.hpp"

#include "engine/ui/UiDrawContext.hpp"

namespace eng {

void UiPanel::draw(UiDrawContext& ctx) { drawPanel(ctx, color, 1); }

void UiPanel::drawPanel(UiDrawContext& ctx, Color fill, float shadowScale) const {
    UiDrawCommand& c = ctx.rect(localRect(), fill, cornerRadius);
    if (borderWidth > 0) {
        c.borderWidth = borderWidth * ctx.unitsToPixels();
        // Set after rect() has returned, so the inherited tint has to be applied here.
        c.borderColor = ctx.tinted(borderColor);
    }
    if (shadowSoftness > 0 && shadowColor.a > 0)
        ctx.finishShadow(c, shadowSoftness * shadowScale, shadowOffset * shadowScale, shadowColor);
}

} // namespace eng
