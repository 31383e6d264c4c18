#pragma once
#include <cstddef>
#include <cstdint>

namespace eng {

// Where a component sits in one of the renderer's lists, kept on the component itself so that
// leaving a list is an index, not a search. A copy of a component is in no list yet.
struct ListSlot {
    static constexpr std::size_t kNone = SIZE_MAX;
    std::size_t index = kNone;

    ListSlot() = default;
    ListSlot(const ListSlot&) {}
    ListSlot& operator=(const ListSlot&) { return *this; }
};

} // namespace eng
