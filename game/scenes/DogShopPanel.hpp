#pragma once
#include <vector>

namespace eng {
class World;
}

namespace game {

class PlayerInfo;
class UIShop;

// The dog shop: a dialog with one card per dog (its look, name and price, a buy button or the
// bought mark), hidden until opened. `dogs` are the profiles the rows sell, in row order.
UIShop& buildDogShopPanel(eng::World& world, const std::vector<PlayerInfo*>& dogs);

} // namespace game
