/*
 * Advances the texture offset by rate times frame time; the offset keeps growing while the
 * renderer is missing or disabled.
 */
#include "game/frame/ScrollingUv.hpp"

#include "engine/core/World.hpp"
#include "engine/render/MeshRenderer.hpp"

namespace game {

void ScrollingUv::onLateUpdate() {
    uvOffset += uvAnimationRate * world().time().delta();
    auto* renderer = getComponent<eng::MeshRenderer>();
    if (renderer && renderer->enabled() && materialIndex == 0 && textureName == "_MainTex")
        renderer->material.textureOffset = uvOffset;
}

} // namespace game
