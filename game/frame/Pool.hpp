#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Ref.hpp"
#include "game/frame/PooledCopy.hpp"

namespace game {

// The reusable copies of one template: hidden copies ready to hand out (parented to the pool
// manager) and the copies handed out and not yet returned. Copies that someone else destroyed
// are never handed out again, and are dropped from both lists by the next count (or sweep).
//
// Spawn and Unspawn cost the same however many copies the pool holds: hidden copies leave from
// the front of their queue, a returned copy is found through the slot its PooledCopy keeps,
// and dead entries are swept out only once the lists have doubled since the last sweep.
class Pool {
public:
    Pool();

    eng::Ref<eng::Object> poolTemplate;
    std::deque<eng::Ref<eng::Object>> inactiveList;
    // In no particular order: a returned copy's place is taken by the last one.
    std::vector<eng::Ref<eng::Object>> activeList;
    int cap = 1000;

    // The oldest hidden copy, or a new one; null when neither exists (the template is gone).
    eng::Object* Spawn(const eng::Vec3& position, const eng::Quat& rotation);
    // False when this pool did not hand the object out.
    bool Unspawn(eng::Object& obj);
    bool Unspawn(eng::Object& obj, PooledCopy& mark);
    // Prepares hidden copies until the pool holds `count`; a count above the cap does nothing.
    void MatchObjectCount(int count);
    int GetTotalObjectCount();
    // Removes every copy; the lists keep their (now dead) entries.
    void Clear();

private:
    void dropDeadCopies();
    void sweepWhenGrown();
    void handOut(eng::Object& copy);
    eng::Object& marked(eng::Object& copy);

    std::uint64_t serial_;
    // Beside activeList, place for place: the copy moved into a returned copy's place learns its
    // new place without a search of its components (a copy's mark lives as long as the copy).
    std::vector<PooledCopy*> activeMarks_;
    std::size_t sizeAfterSweep_ = 0;
};

} // namespace game
