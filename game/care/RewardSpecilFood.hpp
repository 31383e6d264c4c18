#pragma once
#include <vector>

#include "engine/core/Component.hpp"
#include "game/care/SpecilFood.hpp"

namespace game {

// The walk's treats: when the walk opens, a full day (1440 minutes) after the last refill every
// treat comes back; then the available ones show and the used ones stay hidden.
class RewardSpecilFood : public eng::Clonable<RewardSpecilFood> {
public:
    static constexpr int kRefillMinutes = 1440;

    std::vector<eng::Ref<SpecilFood>> coinreward;

    void onStart() override { ShowRewardSpecilFood(); }
    void ShowRewardSpecilFood();

private:
    void makeAllAvailable();
};

} // namespace game
