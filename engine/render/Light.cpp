/*
 * Keeps enabled lights in the RenderRegistry and gives the renderer one set of light settings.
 */
#include "engine/render/Light.hpp"

#include "engine/core/World.hpp"
#include "engine/render/RenderRegistry.hpp"

namespace eng {

void Light::onEnable() { RenderRegistry::of(world()).add(*this); }
void Light::onDisable() { RenderRegistry::of(world()).remove(*this); }

Light::Settings Light::sceneLight(World& world) {
    for (Light* l : RenderRegistry::of(world).lights())
        if (RenderRegistry::live(l)) return l->settings();
    Settings fallback;
    // The default direction is about 0.98 long, while a light's own is already normalized.
    fallback.direction = glm::normalize(fallback.direction);
    return fallback;
}

} // namespace eng
