#pragma once
#include <initializer_list>
#include <string_view>

namespace eng {
class World;
}

namespace game {

class AudioManager;

// The scene's sound service with the game's click and coin sounds and the given music tracks,
// in playing order.
AudioManager& buildAudioManager(eng::World& world, std::initializer_list<std::string_view> tracks);

} // namespace game
