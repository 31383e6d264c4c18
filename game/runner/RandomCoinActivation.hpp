#pragma once
#include "engine/core/Component.hpp"

namespace game {

// Two ways to lay a piece's coins: the second group half the time, else the first.
class RandomCoinActivation : public eng::Clonable<RandomCoinActivation> {
public:
    eng::Ref<eng::Object> group1, group2;

    void onEnable() override;
};

} // namespace game
