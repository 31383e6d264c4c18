#pragma once
#include "engine/core/Component.hpp"

namespace eng {
class World;
}

namespace game {

// The living room's way out to the walk, until the dog panel has its walk button: a "Walk"
// button shown while the room shows a dog; the current dog goes out, else the first. A dog with no
// energy left stays in.
class OutDoorEntry : public eng::Clonable<OutDoorEntry> {
public:
    eng::Ref<eng::Object> button;

    void onUpdate() override;
    void ButtonWalk();
};

// Adds the button to the living room.
void buildOutDoorEntry(eng::World& world);

} // namespace game
