/*
 * Drives components through creation, enabling, starting, per-frame calls and disabling. Changes
 * to an object or component end in activate() or deactivate(), which keep live_ and the hook lists
 * in step. A first activation queues the start, and update hooks are joined only after onStart has
 * run. Hooks can change state themselves, so flags are set before each call and checked again
 * after it.
 */
#include "engine/core/Lifecycle.hpp"

#include <algorithm>

#include "engine/core/World.hpp"

namespace eng {

// Stores the virtual answers once, so sorting and list membership use fixed values.
void Lifecycle::prepare(Component& c, std::uint64_t serial) {
    c.serial_ = serial;
    c.order_ = c.orderKey();
    c.hooks_ = c.hooks();
}

void Lifecycle::attached(Component& c, std::uint64_t serial) {
    prepare(c, serial);
    if (c.object_->activeInHierarchy_) activate(c);
}

void Lifecycle::enabledChanged(Component& c) {
    if (!c.object_->activeInHierarchy_) return;
    if (c.enabled_) {
        activate(c);
    } else {
        deactivate(c);
    }
}

// An object is active when its own flag is set and its parent is active; a root asks its scene
// instead.
void Lifecycle::refresh(Object& object) {
    if (object.dead_) return;
    const bool parentActive =
        object.parent_ ? object.parent_->activeInHierarchy_ : (object.scene_ && object.scene_->active_);
    const bool should = object.activeSelf_ && parentActive;
    if (should != object.activeInHierarchy_) {
        // Set before the hooks run, because activate() reads it.
        object.activeInHierarchy_ = should;
        // Walks by index, since a hook may add components and make the vector reallocate.
        for (std::size_t i = 0; i < object.components_.size(); ++i) {
            Component& c = *object.components_[i];
            if (should) {
                activate(c);
            } else {
                deactivate(c);
            }
            // A hook may have changed the object's state; stop walking if it no longer matches.
            if (object.activeInHierarchy_ != should || object.dead_) return;
        }
    }
    // A copy, so hooks that reparent objects don't disturb the walk.
    const std::vector<Object*> children = object.children();
    for (Object* c : children) refresh(*c);
}

void Lifecycle::activate(Component& c) {
    if (c.dead_) return;
    // onCreate runs once, even for a disabled component, as long as its object becomes active.
    if (!c.created_) {
        c.created_ = true;
        world_.guarded(c, "onCreate", [&] { c.onCreate(); });
    }
    // onCreate may have destroyed, disabled or already activated the component.
    if (c.dead_ || !c.enabled_ || !c.object_->activeInHierarchy_ || c.live_) return;
    c.live_ = true;
    world_.guarded(c, "onEnable", [&] { c.onEnable(); });
    // onEnable may have switched the component off again; joining the lists now would leave a
    // disabled component in them.
    if (!c.live_) return;
    hooks_.add(c, hookBit(Hook::Gui));
    if (!c.started_) {
        if (!c.startQueued_) {
            c.startQueued_ = true;
            pendingStarts_.push_back(&c);
        }
    } else {
        hooks_.add(c, kUpdateHooks);
    }
}

void Lifecycle::deactivate(Component& c) {
    if (!c.live_) return;
    // Cleared first, so a nested deactivate() from onDisable returns at once.
    c.live_ = false;
    hooks_.remove(c, kAllHooks);
    world_.guarded(c, "onDisable", [&] { c.onDisable(); });
}

void Lifecycle::forget(Component& c) {
    hooks_.remove(c, kAllHooks);
    if (c.startQueued_) {
        std::erase(pendingStarts_, &c);
        c.startQueued_ = false;
    }
}

void Lifecycle::runPendingStarts() {
    // Starts may queue more starts, so batches are taken until none remain. Order holds within a
    // batch, not across batches.
    while (!pendingStarts_.empty()) {
        std::vector<Component*> batch;
        batch.swap(pendingStarts_);
        std::stable_sort(batch.begin(), batch.end(), [](const Component* a, const Component* b) {
            return a->order_ != b->order_ ? a->order_ < b->order_ : a->serial_ < b->serial_;
        });
        // Components destroyed before their start are skipped; their memory is still held.
        for (Component* c : batch) {
            c->startQueued_ = false;
            // A component disabled before its start is dropped here and queued again when next
            // activated.
            if (c->dead_ || !c->live_ || c->started_) continue;
            c->started_ = true;
            world_.guarded(*c, "onStart", [&] { c->onStart(); });
            // If onStart disabled the component, a later activate() joins these lists instead, as
            // started_ is already set.
            if (c->live_) hooks_.add(*c, kUpdateHooks);
        }
    }
}

void Lifecycle::runFixedUpdates() {
    hooks_.merge();
    hooks_.forEach(Hook::FixedUpdate,
                   [this](Component& c) { world_.guarded(c, "onFixedUpdate", [&c] { c.onFixedUpdate(); }); });
}

void Lifecycle::runUpdates() {
    hooks_.merge();
    hooks_.forEach(Hook::Update, [this](Component& c) { world_.guarded(c, "onUpdate", [&c] { c.onUpdate(); }); });
}

void Lifecycle::runLateUpdates() {
    // No merge: what joined during this frame's updates, calls and routines starts next frame.
    hooks_.forEach(Hook::LateUpdate,
                   [this](Component& c) { world_.guarded(c, "onLateUpdate", [&c] { c.onLateUpdate(); }); });
}

// Merges again, so components enabled earlier in the frame can already draw, even before their
// onStart.
void Lifecycle::runGui() {
    hooks_.merge();
    hooks_.forEach(Hook::Gui, [this](Component& c) {
        // An object queued for destruction no longer draws, as it no longer answers look-ups.
        if (!c.object_->destroyPending_) world_.guarded(c, "onGui", [&c] { c.onGui(); });
    });
}

} // namespace eng
