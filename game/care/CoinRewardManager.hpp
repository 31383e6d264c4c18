#pragma once
#include <vector>

#include "engine/core/Component.hpp"
#include "game/care/CoinReward.hpp"

namespace game {

// Offers the room's pickups one by one while its object is shown (the room overview): the
// first 5 seconds in, then every 5 to 14 seconds, in order, skipping one still waiting.
class CoinRewardManager : public eng::Clonable<CoinRewardManager> {
public:
    eng::Ref<eng::Object> Effect;
    std::vector<eng::Ref<CoinReward>> coinreward;
    float time_add = 0;
    float max_time = 5;
    int currenttag = 0;

    void onStart() override;
    void onUpdate() override;
    void ShowRewardCoin();
};

} // namespace game
