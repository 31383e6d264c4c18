/*
 * Gives the mesh material a random colour from the list at the start; an empty list leaves the
 * material as it is.
 */
#include "game/minigames/breaker/RandomColor.hpp"

#include "engine/core/World.hpp"
#include "engine/render/MeshRenderer.hpp"

namespace game::breaker {

void RandomColor::onStart() {
    if (colors.empty()) return;
    const eng::Color c = colors[static_cast<std::size_t>(world().random().range(0, static_cast<int>(colors.size())))];
    if (auto* look = getComponent<eng::MeshRenderer>()) look->material.color = c;
}

} // namespace game::breaker
