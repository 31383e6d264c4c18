#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.hpp"
#include "game/minigames/drawlines/GridCell.hpp"

namespace game::drawlines {

// One pair's line: the cells it runs through and the segments that draw it. Plain data; the
// board view draws the segments as tubes.
class Line {
public:
    // A two-point piece of the tube, its ends pushed out by half the width so corners overlap.
    struct LinePiece {
        std::string name;
        eng::Vec3 from{0};
        eng::Vec3 to{0};
        float width = 0;
    };

    float lineWidth = 0;
    eng::Color lineColor{1, 1, 1, 1};
    std::vector<eng::Vec3> points;
    std::vector<LinePiece> linePieces;
    int numberOfPoints = 0;
    std::vector<int> path; // cell indices from the start dot
    bool completedLine = false;
    int index = -1; // pair index
    std::string name;

    void AddPoint(eng::Vec3 point);
    void SetColor(eng::Color color) { lineColor = color; }
    void SetWidth(float width) { lineWidth = width; }
    int GetFirstPathElement() const { return path.empty() ? -1 : path.front(); }
    int GetLastPathElement() const { return path.empty() ? -1 : path.back(); }
    // Erases the line: every cell of the path leaves it, the dots lose their connected look.
    void ClearPath(std::vector<GridCell>& cells);
    // Cuts the path back so that it ends at this cell; a cell not on the path clears it all.
    void RemoveElements(int gridCellIndex, std::vector<GridCell>& cells);
    static void ResetGridCell(GridCell& gridcell);
};

} // namespace game::drawlines
