/*
 * Resets the row on enabling, then lights one random coin: of five, three start on, and drawing
 * index 3 or 4 adds a fourth.
 */
#include "game/runner/CoinRandomActivation.hpp"

#include "engine/core/World.hpp"

namespace game {

void CoinRandomActivation::onEnable() {
    const int n = static_cast<int>(coins.size());
    for (int i = 0; i < n; ++i)
        eng::ifLive(coins[static_cast<std::size_t>(i)], [&](eng::Object& o) { o.setActive(i < n - 2); });
    if (n == 0) return;
    eng::ifLive(coins[static_cast<std::size_t>(world().random().range(0, n))],
                [](eng::Object& o) { o.setActive(true); });
}

} // namespace game
