/*
 * Finds the nearest ray hit among the listed colliders and turns overlapping bounding boxes into
 * enter and exit calls. Each fixedStep gathers the current contacts and compares them with those
 * of the step before, kept in contacts_: a new pair enters, a missing pair exits. Contacts are
 * held as Refs and tested before use, because hooks run in between.
 */
#include "engine/physics/Physics.hpp"

#include <algorithm>

#include "engine/core/World.hpp"

namespace eng {

Physics& Physics::of(World& world) {
    if (auto* p = world.system<Physics>()) return *p;
    return world.addSystem<Physics>(world);
}

std::optional<RaycastHit> Physics::raycast(const Ray& ray, float maxDistance, LayerMask mask, bool hitTriggers) const {
    std::optional<RaycastHit> best;
    for (Collider* c : colliders_) {
        const int layer = c->object().layer();
        if (layer == Layers::kIgnoreRaycast || !(Layers::bit(layer) & mask)) continue;
        if (c->isTrigger && !hitTriggers) continue;
        // The strict comparison lets the collider enabled earlier win a tie.
        if (auto hit = c->raycast(ray, maxDistance); hit && (!best || hit->distance < best->distance)) best = hit;
    }
    return best;
}

namespace {
void tell(Collider& about, Collider& other, bool enter) {
    Object& o = about.object();
    // The count is read again each turn, so a hook may add components during the walk.
    for (std::size_t i = 0; i < o.components().size(); ++i) {
        Component* c = o.components()[i].get();
        if (!c->isActiveAndEnabled()) continue;
        about.world().guarded(*c, enter ? "onTriggerEnter" : "onTriggerExit", [&] {
            if (enter) {
                c->onTriggerEnter(other);
            } else {
                c->onTriggerExit(other);
            }
        });
    }
}
} // namespace

void Physics::fixedStep(World&, float) {
    // A copy: trigger hooks may enable or disable colliders.
    const std::vector<Collider*> colliders = colliders_;
    // Each box once per step: the pair test below is quadratic, the transforms must not be.
    bounds_.clear();
    // bounds_ follows the order of the copy, so one index serves both in the pair test.
    for (Collider* c : colliders) bounds_.push_back(c->worldBounds());
    std::vector<Contact> now;
    for (std::size_t i = 0; i < colliders.size(); ++i) {
        Collider* t = colliders[i];
        if (!t->isTrigger) continue;
        for (std::size_t j = 0; j < colliders.size(); ++j) {
            Collider* c = colliders[j];
            if (j == i || &c->object() == &t->object()) continue;
            // Triggers at 0 and 2 pair up when i is 0 and are skipped when i is 2.
            if (c->isTrigger && j < i) continue; // a pair of triggers reports once
            if (bounds_[i].overlaps(bounds_[j])) now.push_back({Ref<Collider>(t), Ref<Collider>(c)});
        }
    }
    auto same = [](const Contact& a, const Contact& b) { return a.trigger == b.trigger && a.other == b.other; };
    const std::vector<Contact> before = std::move(contacts_);
    // Stored before any hook runs, so the next step compares against this step's full set.
    contacts_ = now;
    for (const Contact& c : now)
        if (std::none_of(before.begin(), before.end(), [&](const Contact& b) { return same(b, c); })) {
            if (c.trigger && c.other) tell(*c.trigger, *c.other, true);
            // Tested again, since the first side's hook may have destroyed either collider.
            if (c.trigger && c.other) tell(*c.other, *c.trigger, true);
        }
    // A collider disabled since the last step is no longer listed, so its contacts end here too.
    for (const Contact& b : before)
        if (b.trigger && b.other &&
            std::none_of(now.begin(), now.end(), [&](const Contact& c) { return same(b, c); })) {
            tell(*b.trigger, *b.other, false);
            if (b.trigger && b.other) tell(*b.other, *b.trigger, false);
        }
}

} // namespace eng
