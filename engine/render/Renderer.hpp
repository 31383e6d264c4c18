#pragma once
#include "engine/core/Component.hpp"
#include "engine/render/Bounds.hpp"
#include "engine/render/ListSlot.hpp"

namespace eng {

// What every drawn component shares: a box in the world, and whether any camera sees it.
// While enabled on an active object it is listed in the RenderRegistry, which the renderer draws from.
// While a renderer is enabled on an active object, the VisibilitySystem checks it against
// every enabled camera once a frame (headless too) and calls onBecameVisible /
// onBecameInvisible on the components of its object when that changes.
class Renderer : public Component {
public:
    Renderer() = default;
    // A copy starts unseen: its object reports becoming visible on its own.
    Renderer(const Renderer& other) : Component(other) {}

    virtual Bounds worldBounds() const = 0;
    bool isVisible() const { return visible_; }

    void onEnable() override;
    void onDisable() override;

private:
    friend class RenderRegistry;
    friend class VisibilitySystem;
    bool visible_ = false;
    ListSlot registrySlot_;
    ListSlot visibilitySlot_;
};

} // namespace eng
