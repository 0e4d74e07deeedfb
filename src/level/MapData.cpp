#include "level/MapData.h"

#include "level/MyUtilities.h"

namespace {
// The last cell of a line of a level file: the board's left edge (the file lists a row mirrored).
constexpr int kLastCell = MapData::LEVEL_FILE_WIDTH - 1;
}  // namespace

std::string MapData::LevelResourceName(int level) {
    return "MapData/config_level_data_" + std::to_string(level);
}

void MapData::LoadData(int level) {
    LoadGrid(MyUtilities::ParseFile(LevelResourceName(level), LEVEL_FILE_WIDTH));
}

void MapData::LoadEndlessMapData() {
    MapSizeY = 0;
    isStartWithLeft = false;
}

// The parity comes from the first line of the file (the lowest row): with the last cell empty,
// it is true when the rightmost bubble of that line sits at an even column from 2 to 18.
bool MapData::FindStartWithLeft(const IntGrid& grid) {
    if (grid.empty() || grid.valueOr(0, kLastCell, 0) != 0) return false;
    for (int k = kLastCell; k >= 2; --k)
        if (grid.valueOr(0, k, 0) != grid.valueOr(0, k - 1, 0)) return k % 2 != 0;
    return false;
}

void MapData::LoadGrid(const IntGrid& grid) {
    MapSizeY = grid.rows();
    isStartWithLeft = FindStartWithLeft(grid);
    BubbleData.clear();

    // The last line of the file is the top row (row 0); each earlier line is one row lower.
    for (int i = MapSizeY - 1; i >= 0; --i) {
        const int y = i + 1 - MapSizeY;
        const int firstColumn = CheckLeftDisplacement(y) ? kLastCell : kLastCell - 1;
        for (int c = firstColumn; c >= 0; c -= 2) {
            const std::int32_t kind = grid.valueOr(i, c, 0);
            if (kind != 0) BubbleData.push_back({.x = (kLastCell - c) / 2, .y = y, .kind = kind});
        }
    }
}
