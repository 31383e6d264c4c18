#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Random.hpp"
#include "game/minigames/game2048/Board.hpp"

namespace game::game2048::test {

// Boards a real game passes through: random moves with the game's own new-tile rule, one board
// picked uniformly from each game's positions, so early, middle and late boards all appear.
inline std::vector<Grid> reachableBoards(std::size_t count, std::uint64_t seed) {
    eng::Random random(seed);
    std::vector<Grid> boards;
    while (boards.size() < count) {
        Grid g{};
        addRandomTile(g, random);
        addRandomTile(g, random);
        std::vector<Grid> game{g};
        while (!isOver(g)) {
            Earnings e;
            if (move(g, random.range(1, 5), e)) {
                addRandomTile(g, random);
                game.push_back(g);
            }
        }
        boards.push_back(game[static_cast<std::size_t>(random.range(0, static_cast<int>(game.size())))]);
    }
    return boards;
}

} // namespace game::game2048::test
