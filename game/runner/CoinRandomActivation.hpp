#pragma once
#include <vector>

#include "engine/core/Component.hpp"

namespace game {

// A coin row that ends differently each time: all coins but the last two, then one at random.
class CoinRandomActivation : public eng::Clonable<CoinRandomActivation> {
public:
    std::vector<eng::Ref<eng::Object>> coins;

    void onEnable() override;
};

} // namespace game
