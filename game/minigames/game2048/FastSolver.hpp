#pragma once
#include <cstdint>
#include <optional>

#include "game/minigames/game2048/Board.hpp"

namespace game::game2048 {

// The solver the game plays with. It makes exactly the reference's decisions (same values in
// the same order, the same value-only cache keys and their collisions) on a 64-bit board:
// one nibble per cell holding log2 of the tile, cell (x, y) at nibble 4y + x, so a row is 16
// bits and every line shift is one table look-up.
class FastSolver {
public:
    using Board = std::uint64_t;

    // Boards holding a tile of 32768 or more do not fit the nibbles, nor do boards whose search
    // could merge two 32768s; they go to the reference.
    static std::optional<int> bestDirection(const Grid& grid, int depth);

    // Builds the tables ahead of play, so the first decision costs no more than the rest.
    static void warmUp();

    static std::optional<Board> pack(const Grid& grid);
    static Grid unpack(Board board);
    static Board shift(Board board, int direction);
    static bool isMovePossible(Board board);
    static int heuristic(Board board);
    static std::int64_t calcHash(Board board);
    // The expected value of a board before its new tile, bit for bit the reference's
    // computerMove, for the odd depths the search uses (2 x search depth - 1) and boards whose
    // search stays below 65536.
    static double chanceValue(Board board, int depth);
};

} // namespace game::game2048
