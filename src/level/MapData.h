#pragma once
// A level's map record: how many rows the level has, which rows are shifted, and
// which bubble stands in which cell.
#include <cstdint>
#include <string>
#include <vector>

#include "level/IntGrid.h"

class MapData {
public:
    /// One bubble of the level: board column (0 at the left), board row (0 for the top row,
    /// negative below it) and its kind code.
    struct Entry {
        std::int32_t x = 0;
        std::int32_t y = 0;
        std::int32_t kind = 0;
        bool operator==(const Entry&) const = default;
    };

    /// Cells in a line of a level file.
    static constexpr int LEVEL_FILE_WIDTH = 21;

    /// Row shift parity: row y is unshifted when (y is even) equals this flag.
    bool isStartWithLeft = false;
    /// Rows of the level: the non-empty lines of its file; 0 in endless mode.
    std::int32_t MapSizeY = 0;
    /// The bubbles from the top row downwards and, within a row, from the left.
    std::vector<Entry> BubbleData;

    /// Fills the record from "MapData/config_level_data_<level>". A missing file is logged by
    /// the grid reader and gives a record of 0 rows and no bubbles.
    void LoadData(int level);
    /// Fills the record from a level grid already read; cells beyond its columns read as 0.
    void LoadGrid(const IntGrid& grid);
    /// The endless record: no rows, row 0 shifted; BubbleData is left as it is.
    void LoadEndlessMapData();

    /// The row shift rule: true when row y is unshifted under this record.
    bool CheckLeftDisplacement(int y) const { return CheckLeftDisplacement(y, isStartWithLeft); }
    /// The row shift rule for a given parity flag; evenness is that of the integer (−2 is even).
    static bool CheckLeftDisplacement(int y, bool isStartWithLeft) { return (y % 2 == 0) == isStartWithLeft; }

    /// The resource name of a level file: "MapData/config_level_data_" + level.
    static std::string LevelResourceName(int level);

private:
    static bool FindStartWithLeft(const IntGrid& grid);
};
