/*
 * Converts between cells and points in the board's frame. CellCentre and CellOf undo each other
 * only when both get the same isStartWithLeft, which decides the rows that are shifted.
 */
#include "play/Grid.h"

#include <cmath>

namespace play {

int Grid::RoundToEven(float quotient) {
    // nearbyint follows the default rounding mode, round-half-to-even.
    return static_cast<int>(std::nearbyint(static_cast<double>(quotient)));
}

engine::Vec3 Grid::CellCentre(Cell cell, bool isStartWithLeft) {
    return {R * static_cast<float>(cell.x) + RowShift(cell.y, isStartWithLeft),
            R * static_cast<float>(cell.y), CELL_Z};
}

int Grid::RowOf(float localY) {
    return RoundToEven(localY / R);
}

Grid::Cell Grid::CellOf(engine::Vec3 local, bool isStartWithLeft) {
    const int y = RowOf(local.y);
    const float p = local.x - RowShift(y, isStartWithLeft);
    return {RoundToEven(p / R), y};
}

// An unshifted row lies half a pitch left of the rows beside it, so cell 3 there touches 2 and 3
// above and below; in a shifted row it touches 3 and 4.
std::array<Grid::Cell, 6> Grid::NeighbourCells(Cell cell, bool isStartWithLeft) {
    const int u = IsUnshifted(cell.y, isStartWithLeft) ? 1 : 0;
    const int x = cell.x, y = cell.y;
    return {{{x - 1, y}, {x - u, y + 1}, {x + 1 - u, y + 1}, {x + 1, y}, {x - u, y - 1}, {x + 1 - u, y - 1}}};
}

float Grid::PuzzleDisplacement(const MapData& map) {
    auto uses = [&map](bool unshiftedRow, int column) {
        for (const MapData::Entry& e : map.BubbleData)
            if (e.x == column && map.CheckLeftDisplacement(e.y) == unshiftedRow) return true;
        return false;
    };
    if (map.isStartWithLeft) {
        // Column 10 of an unshifted row decides first, even when column 0 of a shifted row is used
        // too.
        if (uses(true, 10)) return 0;
        return uses(false, 0) ? R / 2 : -R / 2;
    }
    return uses(true, 0) ? R / 2 : 0;
}

}  // namespace play
