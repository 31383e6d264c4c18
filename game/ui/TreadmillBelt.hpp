#pragma once
#include "engine/core/Component.hpp"
#include "game/frame/EventLinks.hpp"

namespace game {

// Next to the treadmill panel: while the panel is on show it puts the current dog on the belt
// the room's treadmill asks for.
class TreadmillBelt : public eng::Clonable<TreadmillBelt> {
public:
    void onEnable() override;
    void onDisable() override;

private:
    EventLinks links_;
};

} // namespace game
