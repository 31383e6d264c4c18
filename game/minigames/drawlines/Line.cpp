/*
 * Keeps a line's path, points and drawn pieces in step as it grows, is cut back or is erased.
 * AddPoint adds points and derives a piece from the last two; the path is only shortened here, by
 * RemoveElements and ClearPath, which also reset the cells that leave it. Path entry i pairs with
 * point i.
 */
#include "game/minigames/drawlines/Line.hpp"

#include <algorithm>

namespace game::drawlines {

namespace {
// Moves the two ends of a segment apart along each axis on which they differ.
void pushApart(float& a, float& b, float half) {
    // Equal coordinates stay as they are, so a straight piece grows along its own axis. With half
    // 0.25, ends 0 and 2 become -0.25 and 2.25.
    if (a < b) {
        a -= half;
        b += half;
    } else if (a > b) {
        a += half;
        b -= half;
    }
}

GridCell* cellAt(std::vector<GridCell>& cells, int index) {
    if (index < 0 || index >= static_cast<int>(cells.size())) return nullptr;
    return &cells[static_cast<std::size_t>(index)];
}
} // namespace

void Line::AddPoint(eng::Vec3 point) {
    // A point already on the line is dropped, so no zero-length piece arises.
    if (std::find(points.begin(), points.end(), point) != points.end()) return;
    points.push_back(point);
    numberOfPoints = static_cast<int>(points.size());
    if (numberOfPoints < 2) return;
    LinePiece piece;
    piece.name = "LinePiece-[" + std::to_string(numberOfPoints - 2) + "," + std::to_string(numberOfPoints - 1) + "]";
    piece.from = points[points.size() - 2];
    piece.to = points.back();
    // The width is copied here, so lineWidth must be set before points are added.
    piece.width = lineWidth;
    pushApart(piece.from.x, piece.to.x, lineWidth / 2);
    pushApart(piece.from.y, piece.to.y, lineWidth / 2);
    linePieces.push_back(std::move(piece));
}

void Line::ClearPath(std::vector<GridCell>& cells) {
    numberOfPoints = 0;
    linePieces.clear();
    points.clear();
    for (std::size_t i = 0; i < path.size(); ++i) {
        GridCell* cell = cellAt(cells, path[i]);
        if (!cell) continue;
        if (i == 0 || i + 1 == path.size()) cell->showsConnectSprite = false;
        ResetGridCell(*cell);
    }
    completedLine = false;
    path.clear();
}

void Line::RemoveElements(int gridCellIndex, std::vector<GridCell>& cells) {
    const auto found = std::find(path.begin(), path.end(), gridCellIndex);
    const int keep = found == path.end() ? -1 : static_cast<int>(found - path.begin());
    // Walks from the back so that the indices still to be visited stay valid. For path 3, 4, 5 cut
    // at 4, keep is 1 and i = 2 drops point 2 and piece 1.
    for (int i = static_cast<int>(path.size()) - 1; i > keep; --i) {
        if (GridCell* cell = cellAt(cells, path[static_cast<std::size_t>(i)])) ResetGridCell(*cell);
        if (static_cast<int>(points.size()) > i) points.erase(points.begin() + i);
        // The piece that ends at point i is piece i - 1.
        if (i >= 1 && static_cast<int>(linePieces.size()) >= i) linePieces.erase(linePieces.begin() + (i - 1));
        path.erase(path.begin() + i);
    }
    numberOfPoints = static_cast<int>(points.size());
}

void Line::ResetGridCell(GridCell& gridcell) {
    gridcell.Reset();
    gridcell.backgroundColor = {1, 1, 1, 1};
    gridcell.backgroundEnabled = false;
}

} // namespace game::drawlines
