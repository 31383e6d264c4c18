/*
 * Draws one named sprite, first shrinking the target rectangle around its centre to the sprite's
 * aspect when that is asked for and the atlas knows the size.
 */
#include "engine/ui/UiImage.hpp"

#include "engine/ui/SpriteAtlas.hpp"
#include "engine/ui/UiDrawContext.hpp"

namespace eng {

void UiImage::draw(UiDrawContext& ctx) {
    if (sprite.empty()) return;
    UiRect r = localRect();
    if (preserveAspect && ctx.atlas())
        if (const auto* region = ctx.atlas()->find(sprite);
            region && region->w > 0 && region->h > 0 && r.w > 0 && r.h > 0) {
            const float aspect = static_cast<float>(region->w) / static_cast<float>(region->h);
            // A square sprite in a 200 by 100 rectangle: 2 > 1, so the width drops to 100 and x
            // moves in by 50.
            if (r.w / r.h > aspect) {
                const float w = r.h * aspect;
                r = {r.x + (r.w - w) * 0.5f, r.y, w, r.h};
            } else {
                const float h = r.w / aspect;
                r = {r.x, r.y + (r.h - h) * 0.5f, r.w, h};
            }
        }
    ctx.sprite(r, sprite, color);
}

} // namespace eng
