#pragma once
// The grid's geometry on plain numbers: row shift, cell centres, rounding a point to a cell,
// the six neighbour cells, the puzzle board's sideways offset and the contact square. Both
// boards (as BoardGeometry), the bot and the tools use it; it knows nothing of scene objects.
#include <array>
#include <cmath>
#include <cstddef>
#include <vector>

#include "level/MapData.h"
#include "platform/core/Math.h"
#include "play/Flight.h"

namespace play {

class Grid {
public:
    /// Row and column pitch: the distance between two neighbours' centres.
    static constexpr float R = flight::RADIUS;
    /// Half the side of the contact square of a flying bubble.
    static constexpr float COLLIDE = 0.25f;
    /// Depth of an attached bubble in the board's frame.
    static constexpr float CELL_Z = -0.5f;

    struct Cell {
        int x = 0;
        int y = 0;
        bool operator==(const Cell&) const = default;
    };

    /// Rounds to the nearest integer, an exact half to the even one. The quotients of the
    /// grid are formed in single precision and rounded in double precision.
    static int RoundToEven(float quotient);

    /// True when row y is unshifted (the map's parity rule).
    static bool IsUnshifted(int y, bool isStartWithLeft) {
        return MapData::CheckLeftDisplacement(y, isStartWithLeft);
    }
    /// 0 for an unshifted row, half a pitch for a shifted one.
    static float RowShift(int y, bool isStartWithLeft) {
        return IsUnshifted(y, isStartWithLeft) ? 0.0f : R / 2;
    }

    /// The centre of cell (x, y) in the board's local frame.
    static engine::Vec3 CellCentre(Cell cell, bool isStartWithLeft);
    /// The row nearest a local height.
    static int RowOf(float localY);
    /// The cell nearest a local point: the row first, then the column in that row's shift.
    static Cell CellOf(engine::Vec3 local, bool isStartWithLeft);

    /// The six cells around (x, y) in link order: left, upper left, upper right, right,
    /// lower left, lower right.
    static std::array<Cell, 6> NeighbourCells(Cell cell, bool isStartWithLeft);

    /// The puzzle board's sideways offset for a level's entries (added to the template's x).
    static float PuzzleDisplacement(const MapData& map);

    /// The contact square: both distances strictly below COLLIDE.
    static bool WithinContact(engine::Vec3 bubble, engine::Vec3 point) {
        return std::fabs(bubble.y - point.y) < COLLIDE && std::fabs(bubble.x - point.x) < COLLIDE;
    }
    /// A bubble linked on all six sides is surrounded: no flying bubble can reach it.
    static constexpr bool CanBeMet(std::size_t links) { return links <= 5; }
};

}  // namespace play
