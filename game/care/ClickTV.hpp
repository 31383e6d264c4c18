#pragma once
#include "engine/core/Component.hpp"

namespace game {

// The TV. Opening the mini-games from it comes with the room's care spots; a tap already
// reaches it.
class ClickTV : public eng::Clonable<ClickTV> {
public:
    void Click() {}
};

} // namespace game
