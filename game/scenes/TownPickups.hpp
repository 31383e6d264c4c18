#pragma once

namespace eng {
class World;
}

namespace game {

// The walk's pickups: lines of coins along the pavements for the dog to run over, and a few
// treats in the park that raise the walked dog's Energy, Power or Agility once a day.
void buildTownPickups(eng::World& world);

} // namespace game
