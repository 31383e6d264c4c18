#pragma once
#include "engine/core/Component.hpp"

namespace game {

// A kennel's floor: tapping it in the overview selects the kennel's dog. Taps in the first two
// seconds of the scene are ignored, while the room settles.
class PLayerHouseGround : public eng::Clonable<PLayerHouseGround> {
public:
    int player_tag = 0; // roster index of the kennel's dog
    bool _is_can_touch = false;

    void onStart() override;
    void Click();

private:
    eng::Routine allowTouch();
};

} // namespace game
