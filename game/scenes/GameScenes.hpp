#pragma once
#include <string>

namespace eng {
class World;
}

namespace game {

// Registers every scene of the game with the world's scene registry.
void registerGameScenes(eng::World& world);

// The scene the game boots into.
std::string firstSceneName();

} // namespace game
