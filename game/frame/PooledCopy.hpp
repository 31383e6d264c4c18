#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/core/Component.hpp"

namespace game {

// Carried by every copy a pool made: which pool it belongs to and, while handed out, its place
// in that pool's list, so that returning it is an index and not a search. A copy of a copy
// carries a stale one; the pool checks the place before trusting it.
class PooledCopy final : public eng::Clonable<PooledCopy> {
public:
    std::uint64_t pool = 0; // the owning pool's serial
    std::size_t slot = 0;   // place in the pool's handed-out list
};

} // namespace game
