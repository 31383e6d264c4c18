#pragma once
#include "engine/core/Component.hpp"

namespace game {

// The floor dirt of one dog's slot. The dirt spots and their cleaning come with the room's
// care spots; the roster already resets it at each night change.
class DirtyManager : public eng::Clonable<DirtyManager> {
public:
    int Current_Tag = 0;

    void ResetData() {}
};

} // namespace game
