/*
 * Tests each enabled renderer's box against the cameras and reports changes to the components of
 * its object. add() and remove() maintain a list indexed by a slot in each renderer, and
 * beforeRender() closes its holes, builds one view per camera and compares the result with the
 * stored visible flag. Hooks run in the middle of these steps and may call back into add() or
 * remove(), so state is updated before they are called.
 */
#include "engine/render/VisibilitySystem.hpp"

#include <algorithm>

#include "engine/core/World.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Frustum.hpp"
#include "engine/render/Renderer.hpp"

namespace eng {

VisibilitySystem& VisibilitySystem::of(World& world) {
    if (auto* s = world.system<VisibilitySystem>()) return *s;
    return world.addSystem<VisibilitySystem>();
}

void VisibilitySystem::add(Renderer& renderer) {
    if (renderer.visibilitySlot_.index != ListSlot::kNone) return;
    renderer.visibilitySlot_.index = renderers_.size();
    renderers_.push_back(&renderer);
}

void VisibilitySystem::remove(Renderer& renderer) {
    if (const std::size_t at = renderer.visibilitySlot_.index; at != ListSlot::kNone) {
        renderers_[at] = nullptr;
        renderer.visibilitySlot_.index = ListSlot::kNone;
        holes_ = true;
    }
    if (renderer.visible_) {
        // Cleared before the hooks run, so a nested remove() does not report the same change
        // again.
        renderer.visible_ = false;
        if (renderer.object().activeInHierarchy() && !renderer.object().destroyPending()) notify(renderer, false);
    }
}

void VisibilitySystem::notify(Renderer& renderer, bool visible) {
    World& world = renderer.world();
    // A snapshot: a hook may add components to the object.
    std::vector<Ref<Component>> targets;
    for (const auto& c : renderer.object().components()) targets.emplace_back(c.get());
    // An earlier hook may destroy or disable a later component, so each one is checked just before
    // its call.
    for (const Ref<Component>& target : targets)
        if (Component* c = target.get(); c && c->isActiveAndEnabled()) {
            if (visible)
                world.guarded(*c, "onBecameVisible", [c] { c->onBecameVisible(); });
            else
                world.guarded(*c, "onBecameInvisible", [c] { c->onBecameInvisible(); });
        }
}

void VisibilitySystem::beforeRender(World& world) {
    // Holes are closed before the walk and not during it, so positions stay fixed while hooks run.
    if (holes_) {
        std::erase(renderers_, nullptr);
        for (std::size_t i = 0; i < renderers_.size(); ++i) renderers_[i]->visibilitySlot_.index = i;
        holes_ = false;
    }
    if (renderers_.empty()) return;
    struct View {
        Frustum frustum;
        LayerMask mask;
    };
    std::vector<View> views;
    const Vec2 screen = world.backend().screenSize();
    for (Camera* c : Camera::allInDrawOrder(world))
        views.push_back({Frustum(c->projectionMatrix(screen) * c->viewMatrix()), c->cullingMask});
    // Hooks may enable or disable renderers: one that leaves empties its slot, one that joins
    // comes after the end of this walk and is looked at next frame.
    const std::size_t count = renderers_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Read by index on each turn, since a renderer joining in a hook may reallocate the
        // vector.
        Renderer* r = renderers_[i];
        if (!r || !r->isActiveAndEnabled()) continue;
        const Bounds box = r->worldBounds();
        const LayerMask layer = Layers::bit(r->object().layer());
        // With no cameras this is false, so renderers seen last frame are reported invisible.
        const bool seen = std::any_of(views.begin(), views.end(),
                                      [&](const View& v) { return (v.mask & layer) && v.frustum.intersects(box); });
        if (seen != r->visible_) {
            // Stored before the hooks: if onBecameVisible disables this renderer, remove() finds
            // it visible and can report it invisible.
            r->visible_ = seen;
            notify(*r, seen);
        }
    }
}

} // namespace eng
