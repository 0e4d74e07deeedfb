/*
 * Keeps the cells row by row in one vector; both at overloads and valueOr find theirs through
 * checkedIndex, which throws outside the grid.
 */
#include "level/IntGrid.h"

#include <algorithm>
#include <stdexcept>
#include <string>

// cells_ is declared last, so it is sized from the already clamped rows_ and cols_.
IntGrid::IntGrid(int rows, int cols)
    : rows_(std::max(rows, 0)),
      cols_(std::max(cols, 0)),
      cells_(static_cast<std::size_t>(rows_) * static_cast<std::size_t>(cols_), 0) {}

std::size_t IntGrid::checkedIndex(int r, int c) const {
    if (!contains(r, c))
        throw std::out_of_range("IntGrid cell (" + std::to_string(r) + ", " + std::to_string(c) +
                                ") outside a grid of " + std::to_string(rows_) + " x " +
                                std::to_string(cols_));
    // With 6 columns, cell (2, 3) is 2 * 6 + 3 = 15.
    return static_cast<std::size_t>(r) * static_cast<std::size_t>(cols_) + static_cast<std::size_t>(c);
}

std::int32_t& IntGrid::at(int r, int c) {
    return cells_[checkedIndex(r, c)];
}

std::int32_t IntGrid::at(int r, int c) const {
    return cells_[checkedIndex(r, c)];
}

std::int32_t IntGrid::valueOr(int r, int c, std::int32_t fallback) const {
    return contains(r, c) ? cells_[checkedIndex(r, c)] : fallback;
}
