/*
 * Enabling lists the component in its world's RenderRegistry, and disabling takes it out again.
 */
#include "engine/render/ContactShadow.hpp"

#include "engine/core/World.hpp"
#include "engine/render/RenderRegistry.hpp"

namespace eng {

void ContactShadow::onEnable() { RenderRegistry::of(world()).add(*this); }
void ContactShadow::onDisable() { RenderRegistry::of(world()).remove(*this); }

} // namespace eng
