#pragma once
#include "engine/core/Component.hpp"

namespace game {

// Development keys for the living room's modes, until the dog panel's buttons send them:
// 1 steer the picked dog, 2 the washroom, 3 talk, Backspace back (to the picked dog, or from it
// to the overview), N the next day.
class IndoorModeKeys : public eng::Clonable<IndoorModeKeys> {
public:
    void onUpdate() override;
};

} // namespace game
