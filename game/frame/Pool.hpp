#pragma once
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Ref.hpp"

namespace game {

// The reusable copies of one template: hidden copies ready to hand out (parented to the pool
// manager) and the copies handed out and not yet returned. Copies that someone else destroyed
// are dropped from both lists and never handed out again.
class Pool {
public:
    eng::Ref<eng::Object> poolTemplate;
    std::vector<eng::Ref<eng::Object>> inactiveList;
    std::vector<eng::Ref<eng::Object>> activeList;
    int cap = 1000;

    // The oldest hidden copy, or a new one; null when neither exists (the template is gone).
    eng::Object* Spawn(const eng::Vec3& position, const eng::Quat& rotation);
    // False when this pool did not hand the object out.
    bool Unspawn(eng::Object& obj);
    // Prepares hidden copies until the pool holds `count`; a count above the cap does nothing.
    void MatchObjectCount(int count);
    int GetTotalObjectCount();
    // Removes every copy; the lists keep their (now dead) entries.
    void Clear();

private:
    void dropDeadCopies();
};

} // namespace game
