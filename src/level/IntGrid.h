#pragma once
// The integer grid of the text grid reader: a rectangular table of int32 whose
// cells start at 0.
#include <cstddef>
#include <cstdint>
#include <vector>

class IntGrid {
public:
    IntGrid() = default;
    /// A grid of `rows` × `cols` zeros; a negative size counts as 0.
    IntGrid(int rows, int cols);

    int rows() const { return rows_; }
    int cols() const { return cols_; }
    bool empty() const { return rows_ == 0; }

    /// The cell at row `r`, column `c`; throws std::out_of_range outside the grid.
    std::int32_t& at(int r, int c);
    std::int32_t at(int r, int c) const;

    /// The cell at row `r`, column `c`, or `fallback` outside the grid: for readers of a
    /// packaged table that may be shorter than they expect.
    std::int32_t valueOr(int r, int c, std::int32_t fallback) const;

    bool operator==(const IntGrid&) const = default;

private:
    bool contains(int r, int c) const { return r >= 0 && r < rows_ && c >= 0 && c < cols_; }
    std::size_t checkedIndex(int r, int c) const;

    int rows_ = 0;
    int cols_ = 0;
    std::vector<std::int32_t> cells_;
};
