/*
 * Joins a renderer to the visibility check and the draw lists when enabled, and takes it out of
 * both when disabled.
 */
#include "engine/render/Renderer.hpp"

#include "engine/core/World.hpp"
#include "engine/render/RenderRegistry.hpp"
#include "engine/render/VisibilitySystem.hpp"

namespace eng {

void Renderer::onEnable() {
    VisibilitySystem::of(world()).add(*this);
    RenderRegistry::of(world()).add(*this);
}

void Renderer::onDisable() {
    VisibilitySystem::of(world()).remove(*this);
    RenderRegistry::of(world()).remove(*this);
}

} // namespace eng
