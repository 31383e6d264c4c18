#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Component.hpp"

namespace eng {

// One ordered list per per-frame hook. A component joins only the lists of the hooks it
// declares (Component::hooks()), so a frame costs nothing for the many components that have no
// per-frame code.
//
// Fixed, update and late update are ordered by order key, then creation order; a component
// joins them once it has started and leaves them when disabled or destroyed. The Gui list is
// ordered by object creation order, then component order (later objects draw on top); a
// component is in it while it is active and enabled, started or not.
//
// Joining is queued until the next merge(), so a component enabled during a pass is called from
// the next pass on; leaving takes effect at once (the slot is emptied and skipped).
class HookLists {
public:
    // Joins every list among `which` that the component declares.
    void add(Component& c, HookMask which);
    // Leaves every list among `which`.
    void remove(Component& c, HookMask which);
    // Brings queued joiners into their lists (and drops emptied slots when there are many).
    void merge();
    // Drops every emptied slot (end of frame).
    void compact();

    // Calls fn(Component&) for each component in the hook's list, in order. Components that
    // leave during the pass are skipped; joiners wait for the next merge.
    template <class Fn>
    void forEach(Hook hook, Fn&& fn) {
        List& list = lists_[index(hook)];
        for (std::size_t i = 0; i < list.entries.size(); ++i)
            if (Component* c = list.entries[i].component) fn(*c);
    }
    // Components in the hook's list (merged ones, not counting emptied slots).
    std::size_t size(Hook hook) const;

private:
    static constexpr std::size_t kNone = SIZE_MAX;
    static constexpr std::size_t kQueued = SIZE_MAX - 1;
    struct Entry {
        int order;
        std::uint64_t major, minor;
        Component* component;
    };
    struct List {
        std::vector<Entry> entries;
        std::vector<Entry> adds;
        std::size_t holes = 0;
    };
    static std::size_t index(Hook hook) { return static_cast<std::size_t>(hook); }
    static Entry entryFor(Component& c, Hook hook);
    void mergeList(Hook hook, bool force);
    void renumber(Hook hook);

    std::array<List, kHookCount> lists_;
};

} // namespace eng
