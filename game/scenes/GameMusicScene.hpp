#pragma once

namespace eng {
class World;
}

namespace game {

// The guitar game: the neck with its five coloured strings and buttons, the song list, the
// score, best and coins, the count-in, the result panel, the exit dialog and the banner.
void buildGameMusicScene(eng::World& world);

} // namespace game
