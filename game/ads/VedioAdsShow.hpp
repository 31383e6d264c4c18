#pragma once
#include "engine/core/Component.hpp"

namespace game {

// A tappable object in the room that opens the coins-for-video panel.
class VedioAdsShow : public eng::Clonable<VedioAdsShow> {
public:
    void Click();
};

} // namespace game
