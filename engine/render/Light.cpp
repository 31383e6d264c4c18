#include "engine/render/Light.hpp"

#include "engine/core/World.hpp"

namespace eng {

Light::Settings Light::sceneLight(World& world) {
    for (Light* l : world.findObjectsOfType<Light>())
        if (l->isActiveAndEnabled()) return l->settings();
    Settings fallback;
    fallback.direction = glm::normalize(fallback.direction);
    return fallback;
}

} // namespace eng
