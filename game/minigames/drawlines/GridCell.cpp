/*
 * Builds a cell's neighbour list as row-major indices (row * columns + column) and answers
 * adjacency from that list alone. The indices depend on the column count, so the lists have to be
 * rebuilt when the grid changes size.
 */
#include "game/minigames/drawlines/GridCell.hpp"

#include <algorithm>

namespace game::drawlines {

void GridCell::DefineAdjacents(int i, int j, int rows, int cols) {
    adjacents.clear();
    AddAdjacent({static_cast<float>(i), static_cast<float>(j + 1)}, rows, cols);
    AddAdjacent({static_cast<float>(i), static_cast<float>(j - 1)}, rows, cols);
    AddAdjacent({static_cast<float>(i - 1), static_cast<float>(j)}, rows, cols);
    AddAdjacent({static_cast<float>(i + 1), static_cast<float>(j)}, rows, cols);
}

void GridCell::AddAdjacent(eng::Vec2 adjacent, int rows, int cols) {
    const int r = static_cast<int>(adjacent.x);
    const int c = static_cast<int>(adjacent.y);
    // Tested before flattening: on a 5 by 5 grid, row 0 column 5 would otherwise become index 5,
    // the first cell of row 1.
    if (r < 0 || c < 0 || r >= rows || c >= cols) return;
    adjacents.push_back(r * cols + c);
}

bool GridCell::OneOfAdjacents(int adjacentIndex) const {
    return std::find(adjacents.begin(), adjacents.end(), adjacentIndex) != adjacents.end();
}

void GridCell::Reset() {
    currentlyUsed = false;
    if (isEmpty) {
        tragetIndex = -1;
        gridLineIndex = -1;
    }
}

} // namespace game::drawlines
