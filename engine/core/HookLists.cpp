/*
 * Keeps the per-frame call lists sorted while components come and go during a pass. Each component
 * stores its place in each list: none, queued, or an index into the entries. Joining puts it in a
 * queue, leaving empties its entry in place, and merging sorts the queue in and rewrites the
 * stored indices.
 */
#include "engine/core/HookLists.hpp"

#include <algorithm>

namespace eng {

namespace {
bool before(const auto& a, const auto& b) {
    if (a.order != b.order) return a.order < b.order;
    return a.major != b.major ? a.major < b.major : a.minor < b.minor;
}
} // namespace

HookLists::Entry HookLists::entryFor(Component& c, Hook hook) {
    // Order keys don't count for GUI: the object's serial decides first, then the component's.
    if (hook == Hook::Gui) return {0, c.object_->serial_, c.serial_, &c};
    return {c.order_, c.serial_, 0, &c};
}

void HookLists::add(Component& c, HookMask which) {
    for (std::size_t h = 0; h < kHookCount; ++h) {
        const Hook hook = static_cast<Hook>(h);
        // Anything already listed or queued is passed over, so adding twice is harmless.
        if (!(which & c.hooks_ & hookBit(hook)) || c.hookSlots_[h] != kNone) continue;
        lists_[h].adds.push_back(entryFor(c, hook));
        c.hookSlots_[h] = kQueued;
    }
}

void HookLists::remove(Component& c, HookMask which) {
    for (std::size_t h = 0; h < kHookCount; ++h) {
        if (!(which & hookBit(static_cast<Hook>(h)))) continue;
        std::size_t& slot = c.hookSlots_[h];
        if (slot == kNone) continue;
        List& list = lists_[h];
        if (slot == kQueued) {
            std::erase_if(list.adds, [&](const Entry& e) { return e.component == &c; });
        } else {
            // Erasing here would shift later entries under a running forEach and make their stored
            // indices wrong.
            list.entries[slot].component = nullptr;
            ++list.holes;
        }
        slot = kNone;
    }
}

void HookLists::merge() {
    for (std::size_t h = 0; h < kHookCount; ++h) mergeList(static_cast<Hook>(h), false);
}

void HookLists::compact() {
    for (std::size_t h = 0; h < kHookCount; ++h) mergeList(static_cast<Hook>(h), true);
}

// Must not run inside a forEach pass, because it moves entries. With force it just drops emptied
// slots and leaves joiners queued.
void HookLists::mergeList(Hook hook, bool force) {
    List& list = lists_[index(hook)];
    // Rebuilds once over a quarter is empty: of 100 entries, 25 holes stay and 26 are dropped.
    const bool manyHoles = list.holes * 4 > list.entries.size();
    if (list.adds.empty() && !(list.holes > 0 && (force || manyHoles))) return;
    if (list.holes > 0) {
        std::erase_if(list.entries, [](const Entry& e) { return e.component == nullptr; });
        list.holes = 0;
    }
    if (!list.adds.empty() && !force) {
        std::sort(list.adds.begin(), list.adds.end(), before<Entry, Entry>);
        const auto middle = static_cast<std::ptrdiff_t>(list.entries.size());
        list.entries.insert(list.entries.end(), list.adds.begin(), list.adds.end());
        list.adds.clear();
        // Both halves are already sorted, so a merge is enough.
        std::inplace_merge(list.entries.begin(), list.entries.begin() + middle, list.entries.end(),
                           before<Entry, Entry>);
    }
    renumber(hook);
}

// Reads every entry's component, so the holes must be gone first.
void HookLists::renumber(Hook hook) {
    List& list = lists_[index(hook)];
    for (std::size_t i = 0; i < list.entries.size(); ++i) list.entries[i].component->hookSlots_[index(hook)] = i;
}

std::size_t HookLists::size(Hook hook) const {
    const List& list = lists_[index(hook)];
    return list.entries.size() - list.holes;
}

} // namespace eng
