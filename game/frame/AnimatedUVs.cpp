/*
 * Computes the texture offset from total time rather than adding steps, so frame rate cannot alter
 * the speed.
 */
#include "game/frame/AnimatedUVs.hpp"

#include "engine/core/World.hpp"
#include "engine/render/MeshRenderer.hpp"

namespace game {

void AnimatedUVs::onStart() { rend = getComponent<eng::MeshRenderer>(); }

void AnimatedUVs::onUpdate() {
    if (rend) rend->material.textureOffset = {world().time().time() * scrollSpeed, 0};
}

} // namespace game
