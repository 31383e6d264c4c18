#pragma once

namespace eng {
class World;
}

namespace game {

// The goods of the store in the living room: the toys on the floor in front of the kennels,
// which the dogs push about, and the house pieces. Each shows once it is bought.
void buildRoomGoods(eng::World& world);

} // namespace game
