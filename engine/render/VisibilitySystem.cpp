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
    const auto [it, added] = slot_.try_emplace(&renderer, renderers_.size());
    // A slot left by a destroyed renderer at the same address is not this one's.
    if (!added && renderers_[it->second].get() == &renderer) return;
    it->second = renderers_.size();
    renderers_.emplace_back(renderer);
}

void VisibilitySystem::remove(Renderer& renderer) {
    if (const auto it = slot_.find(&renderer); it != slot_.end()) {
        if (renderers_[it->second].get() == &renderer) renderers_[it->second] = nullptr;
        slot_.erase(it);
    }
    if (renderer.visible_) {
        renderer.visible_ = false;
        if (renderer.object().activeInHierarchy() && !renderer.object().destroyPending()) notify(renderer, false);
    }
}

void VisibilitySystem::notify(Renderer& renderer, bool visible) {
    World& world = renderer.world();
    // A snapshot: a hook may add components to the object.
    std::vector<Ref<Component>> targets;
    for (const auto& c : renderer.object().components()) targets.emplace_back(c.get());
    for (const Ref<Component>& target : targets)
        if (Component* c = target.get(); c && c->isActiveAndEnabled()) {
            if (visible)
                world.guarded(*c, "onBecameVisible", [c] { c->onBecameVisible(); });
            else
                world.guarded(*c, "onBecameInvisible", [c] { c->onBecameInvisible(); });
        }
}

void VisibilitySystem::beforeRender(World& world) {
    if (std::erase_if(renderers_, [](const Ref<Renderer>& r) { return !r; }) > 0) {
        slot_.clear();
        for (std::size_t i = 0; i < renderers_.size(); ++i) slot_[renderers_[i].get()] = i;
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
    // Hooks may enable or disable renderers: walk a snapshot.
    const std::vector<Ref<Renderer>> snapshot = renderers_;
    for (const Ref<Renderer>& ref : snapshot) {
        Renderer* r = ref.get();
        if (!r || !r->isActiveAndEnabled()) continue;
        const Bounds box = r->worldBounds();
        const LayerMask layer = Layers::bit(r->object().layer());
        const bool seen = std::any_of(views.begin(), views.end(),
                                      [&](const View& v) { return (v.mask & layer) && v.frustum.intersects(box); });
        if (seen != r->visible_) {
            r->visible_ = seen;
            notify(*r, seen);
        }
    }
}

} // namespace eng
