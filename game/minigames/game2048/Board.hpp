#pragma once
#include <array>
#include <functional>
#include <optional>

namespace eng {
class Random;
}

// The rules of the 4x4 board, free of anything on screen: the Game component drives its tiles
// from these, the solvers and the headless auto-player use them as they are.
namespace game::game2048 {

inline constexpr int SIZE = 4;

// Tile values indexed [x][y]: x the column from the left, y the row from the top; 0 is empty.
using Grid = std::array<std::array<int, SIZE>, SIZE>;

struct Cell {
    int x = 0;
    int y = 0;
    bool operator==(const Cell&) const = default;
};

// Movement codes of the Game's `movement` field.
enum Movement { MoveNone = 0, MoveLeft = 1, MoveRight = 2, MoveUp = 3, MoveDown = 4 };

// Coins for one merge, by the value of each of the two merging tiles.
int coinValue(int mergingTile);

// One quarter turn in place: new[x][y] = old[y][SIZE-1-x], ring by ring.
template <class T>
void rotate(std::array<std::array<T, SIZE>, SIZE>& g) {
    for (int ring = 0; ring < SIZE / 2; ++ring) {
        const int last = SIZE - 1 - ring;
        for (int i = ring; i < last; ++i) {
            const int off = i - ring;
            // Four cells of the ring that trade places: each new value is read from old[y][3-x].
            T& a = g[ring][i];
            T& b = g[i][last];
            T& c = g[last][last - off];
            T& d = g[last - off][ring];
            const T keep = a;
            a = b;
            b = c;
            c = d;
            d = keep;
        }
    }
}

// For rotation count r and a cell of the board turned r times, the cell it came from.
using RotationTable = std::array<std::array<std::array<Cell, SIZE>, SIZE>, 4>;
const RotationTable& rotationTable();

// What a slide reports about each tile it moves, in the coordinates of the rotated board.
struct SlideEvent {
    int rotation = 0;
    Cell from;
    Cell to;
    bool merge = false;
};
using SlideObserver = std::function<void(const SlideEvent&)>;

// Score and coins a move earns.
struct Earnings {
    int score = 0;
    int coin = 0;
};

// Slides every column up with the one-merge-per-cell rule; true if any tile moved.
bool slideUp(Grid& grid, int rotation, Earnings& earned, const SlideObserver& observer = {});
// A move as a slide up on the rotated board; true if the board changed.
bool move(Grid& grid, int movement, Earnings& earned, const SlideObserver& observer = {});

int filledCells(const Grid& grid);
// Full board with no equal neighbours in a column or a row.
bool isOver(const Grid& grid);

struct NewTile {
    Cell cell;
    int value = 0;
};
// The new tile after a move: a 2 (or a rare 4) in an empty cell picked uniformly from the
// cells listed row by row; nothing on a full board. Writes it into the grid.
std::optional<NewTile> addRandomTile(Grid& grid, eng::Random& random, int lowest = 2, int highest = 4);

int largestTile(const Grid& grid);

} // namespace game::game2048
