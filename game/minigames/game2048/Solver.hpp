#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "game/minigames/game2048/Board.hpp"

// The automatic player: an expectimax search over the player's moves and the new tiles, scored
// by a fixed positional heuristic. Two implementations make the same decisions: the reference
// below, written for reading, and FastSolver, written for play.
namespace game::game2048 {

// Directions of the search.
enum Direction { DirUp = 0, DirRight = 1, DirDown = 2, DirLeft = 3 };
// The Game's movement code for a search direction.
int movementFor(int direction);

namespace reference {

using Cache = std::map<std::string, double>;

// The direction with the best expected value; ties go to the later direction. Nothing when no
// direction changes the grid.
std::optional<int> bestDirection(const Grid& grid, int depth);
// Expected value over the new tiles (2 weighted 0.9, 4 weighted 0.1) in every empty cell.
double computerMove(const Grid& grid, int depth);
// The best value the player can reach; positions are cached by calcHash within one chance node.
double playerMove(const Grid& grid, int depth, Cache& cache);

// Shifts the whole grid toward a direction (no score); the search's own move.
Grid shift(const Grid& grid, int direction);
// Shifts four values toward the first of them.
void shiftLine(std::array<int, SIZE>& line);
bool isMovePossible(const Grid& grid);
int heuristic(const Grid& grid);
// Depends on the values only, not their places: such grids share an entry, as intended.
std::string calcHash(const Grid& grid);

} // namespace reference
} // namespace game::game2048
