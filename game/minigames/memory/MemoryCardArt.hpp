#pragma once
#include <string>
#include <vector>

namespace eng {
class World;
}

namespace game {

// The card art of the memory game, painted into the World's sprite atlas at twice the size
// the cards are shown at: friendly faces on cream, three patterned backs and a soft shadow.
struct MemoryCardArt {
    static constexpr int kWidth = 200;
    static constexpr int kHeight = 280;

    // Adds the sprites (once per atlas); the names are stable.
    static void install(eng::World& world);
    static std::vector<std::string> faces();
    static std::vector<std::string> backs();
    static std::string shadow() { return "memory_shadow"; }
};

} // namespace game
