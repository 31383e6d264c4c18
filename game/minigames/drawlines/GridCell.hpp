#pragma once
#include <vector>

#include "engine/core/Math.hpp"

namespace game::drawlines {

// One cell of the board: plain data, no drawing. The board view paints what it says.
class GridCell {
public:
    eng::Color topBackgroundColor{1, 1, 1, 1}; // colour of its pair, or of the line through it
    bool currentlyUsed = false;                // part of a path
    bool isEmpty = true;                       // holds no dot
    int index = 0;                             // position in GameManager::gridCells
    int tragetIndex = -1;      // a dot: its partner's cell; an empty cell on a path: the line start's partner
    int gridLineIndex = -1;    // the line this cell belongs to
    int elementPairIndex = -1; // the pair whose dot it holds
    std::vector<int> adjacents;

    // Where the cell sits in board space (y up) and its size; set when the grid is built.
    eng::Vec3 position{0};
    eng::Vec2 scale{1, 1};
    // The child "background": painted in the line's colour once the pair is connected.
    bool backgroundEnabled = false;
    eng::Color backgroundColor{1, 1, 1, 1};
    // A dot shows its pair's connected picture while its line is complete.
    bool showsConnectSprite = false;

    // Neighbours of the cell at row i, column j, in the order right, left, up, down.
    void DefineAdjacents(int i, int j, int rows, int cols);
    // x the row, y the column; ignored outside the grid.
    void AddAdjacent(eng::Vec2 adjacent, int rows, int cols);
    bool OneOfAdjacents(int adjacentIndex) const;
    // Leaves the path: a dot keeps its partner and line, an empty cell forgets both.
    void Reset();
};

} // namespace game::drawlines
