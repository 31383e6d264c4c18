#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/HookLists.hpp"

namespace eng {

class Component;
class Object;
class World;

// When each component of a World gets its hooks: creation, enabling and disabling as objects
// and components change state, the pending starts, and the per-frame passes over the hook lists.
// The rules are in docs/architecture.md ("Lifecycle", "Hooks by declaration").
class Lifecycle {
public:
    explicit Lifecycle(World& world) : world_(world) {}
    Lifecycle(const Lifecycle&) = delete;
    Lifecycle& operator=(const Lifecycle&) = delete;

    // A component was added to an object (or copied from a template) and got its serial.
    void attached(Component& c, std::uint64_t serial);
    // Gives a copied component its identity without running any hook yet.
    void prepare(Component& c, std::uint64_t serial);
    void enabledChanged(Component& c);
    // The object's active state (or its parent's) may have changed: its components and its
    // children's get their enable or disable hooks.
    void refresh(Object& object);
    // Runs onDisable if the component was live, and takes it out of every hook list.
    void deactivate(Component& c);
    // A destroyed component leaves every hook list and the queue of starts: its memory is
    // freed at the end of the frame, and a start queued after this frame's step 5 would
    // otherwise point at it in the next frame.
    void forget(Component& c);

    void runPendingStarts();             // frame step 5
    void runFixedUpdates();              // step 6, once per fixed step
    void runUpdates();                   // step 7
    void runLateUpdates();               // step 9
    void runGui();                       // step 10
    void compact() { hooks_.compact(); } // end of frame
    const HookLists& hookLists() const { return hooks_; }

private:
    void activate(Component& c);

    World& world_;
    HookLists hooks_;
    std::vector<Component*> pendingStarts_;
};

} // namespace eng
