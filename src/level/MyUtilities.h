#pragma once
// The text grid reader: packaged tab-separated integer tables.
#include <optional>
#include <string_view>

#include "level/IntGrid.h"

class MyUtilities {
public:
    /// Reads the packaged text resource `filename` (e.g. "MapData/config_aim_data") as a grid
    /// of (non-empty lines) rows × `arrayLength` columns under the rules of ParseText. A
    /// missing resource is logged with its name and read as a grid of 0 rows.
    static IntGrid ParseFile(std::string_view filename, int arrayLength);

    /// The parsing step of ParseFile over a text already in memory. Lines end at every CR and
    /// LF, empty lines are skipped; cells are split at every tab. A line whose cell count is
    /// not `arrayLength` logs "Misforned input on line <n>" and is still read. A cell that is
    /// not a decimal integer reads as -1; cells missing at the end of a short line stay 0.
    static IntGrid ParseText(std::string_view text, int arrayLength);

    /// A decimal int32 with an optional sign and white space around it, as a cell reads.
    static std::optional<int> ParseCell(std::string_view cell);
};
