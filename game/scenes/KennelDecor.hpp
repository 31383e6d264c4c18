#pragma once
#include <span>
#include <vector>

#include "engine/core/Math.hpp"

namespace eng {
class Object;
class World;
} // namespace eng

namespace game {

// Fits the living room's kennels with the pieces a player can redecorate (walls, floor and
// porch, rug, door leaves, bowls, bed), adds the manager that opens their doors, and builds the
// kennel decoration panel and the house panel it leads to. kennels[i] belongs to the dog of
// tag i; roofs[i] is its roof colour.
void buildKennelDecor(eng::World& world, const std::vector<eng::Object*>& kennels, std::span<const eng::Color> roofs);

} // namespace game
