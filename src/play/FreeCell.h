#pragma once
// Where a thrown bubble that met the field attaches: the cell it stands in, or else the first
// free one back along its path, bouncing off the side walls as the flight did. The scene's boards
// (which step in the board's frame of their transforms) and the model's flight (which steps in
// world units beside a plain origin) both search with this one rule.
#include <algorithm>
#include <optional>

#include "platform/core/Math.h"
#include "play/Flight.h"
#include "play/Grid.h"

namespace play {

/// The cells a shot may take.
struct CellLimits {
    bool columns = true;  ///< keep to columns 0 to LAST_COLUMN (the puzzle board)
    int maxRow = 0;       ///< the highest row a shot may take
};

/// The puzzle board's last column.
inline constexpr int LAST_COLUMN = 9;
/// A step back must go down through the field, or the search might never end; it goes at
/// least this far down each step.
inline constexpr float MIN_STEP_BACK_Y = 0.001f;
/// Steps back before the search gives up: at least 20 world units down, far below any field.
inline constexpr int MAX_STEPS_BACK = 20000;

/// The step back along a path flown at the per-frame velocity `v`.
inline engine::Vec3 StepBackOf(engine::Vec3 v) {
    engine::Vec3 back{v.x / 10, v.y / 10, 0};
    if (!(back.y >= MIN_STEP_BACK_Y)) back.y = Grid::R / 10;
    return back;
}

/// The cell the board's local point `local` rounds to, within the limits.
inline Grid::Cell LimitedCellOf(engine::Vec3 local, bool isStartWithLeft, CellLimits limits) {
    int y = Grid::RowOf(local.y);
    const float p = local.x - Grid::RowShift(y, isStartWithLeft);
    int x = Grid::RoundToEven(p / Grid::R);
    if (limits.columns) x = std::clamp(x, 0, LAST_COLUMN);
    y = std::min(y, limits.maxRow);
    return {x, y};
}

/// The free-cell search. `frame` is where the bubble stands, in whatever form its caller keeps
/// it: `frame.Local()` is the board's local point of it, `frame.World()` its world position and
/// `frame.MoveTo(world)` moves it. `taken(x, y)` tells a cell in use. Moves only `frame`; none
/// when no free cell lies within MAX_STEPS_BACK steps.
template <class Frame, class Taken>
std::optional<Grid::Cell> FindFreeCell(Frame& frame, engine::Vec3 velocity, bool isStartWithLeft,
                                       CellLimits limits, const Taken& taken) {
    engine::Vec3 back = StepBackOf(velocity);
    for (int i = 0; i < MAX_STEPS_BACK; ++i) {
        const Grid::Cell cell = LimitedCellOf(frame.Local(), isStartWithLeft, limits);
        if (!taken(cell.x, cell.y)) return cell;
        engine::Vec3 pos = frame.World() - back;
        flight::Bounce(pos.x, back.x);
        frame.MoveTo(pos);
    }
    return std::nullopt;
}

}  // namespace play
