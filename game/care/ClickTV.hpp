#pragma once
#include <string>

#include "engine/core/Component.hpp"

namespace game {

// The TV: a tap in the room overview (no dog picked) opens the mini-game hub; with a dog
// picked the tap does nothing.
class ClickTV : public eng::Clonable<ClickTV> {
public:
    std::string scene1 = "LittleGameSelector";

    void Click();
};

} // namespace game
