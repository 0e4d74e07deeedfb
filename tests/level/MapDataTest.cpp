/*
 * Checks how level text becomes a board. The text is parsed into a grid of integers, and LoadGrid
 * turns the grid into bubbles with a column, a row and a kind. The right end of the first text
 * line sets isStartWithLeft, which decides whether a row is shifted and so whether it is read from
 * the odd or the even file columns. The last line is row 0 and earlier lines get negative rows.
 * Some tests load fixture files through LoadData, others build the text or the record in memory.
 */
#include "level/MapData.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "level/LevelFixtureAssets.h"
#include "level/MyUtilities.h"
#include "platform/core/Log.h"

namespace {

using Entries = std::vector<MapData::Entry>;

// One line of a level file with the given cells set and the others 0.
std::string LevelLine(const std::map<int, std::string>& cells) {
    std::string line;
    // A tab goes before each cell but the first, so the line has exactly LEVEL_FILE_WIDTH cells
    // and does not count as misformed.
    for (int c = 0; c < MapData::LEVEL_FILE_WIDTH; ++c) {
        if (c > 0) line += '\t';
        const auto found = cells.find(c);
        line += found == cells.end() ? "0" : found->second;
    }
    return line;
}

MapData FromText(const std::string& text) {
    MapData map;
    map.LoadGrid(MyUtilities::ParseText(text, MapData::LEVEL_FILE_WIDTH));
    return map;
}

// A row is unshifted when its evenness agrees with the flag: even rows if isStartWithLeft is true,
// odd rows if it is false. Board rows are zero or negative, and in C++ -3 % 2 is -1, so a
// comparison with 1 would get -1, -3 and -121 wrong.
TEST(MapDataTest, RowShiftRuleFollowsTheEvennessOfTheRow) {
    struct Case {
        int y;
        bool isStartWithLeft;
        bool unshifted;
    };
    const std::vector<Case> cases = {
        {0, true, true},    {-1, true, false}, {-2, true, true},    {-3, true, false},
        {1, true, false},   {2, true, true},   {0, false, false},   {-1, false, true},
        {-2, false, false}, {-3, false, true}, {-121, false, true}, {-120, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("y " + std::to_string(c.y) + (c.isStartWithLeft ? " start left" : " start right"));
        EXPECT_EQ(MapData::CheckLeftDisplacement(c.y, c.isStartWithLeft), c.unshifted);
        MapData map;
        map.isStartWithLeft = c.isStartWithLeft;
        EXPECT_EQ(map.CheckLeftDisplacement(c.y), c.unshifted);
    }
}

// True needs the rightmost non-zero cell to stand in an even column below 20; column 20, an odd
// column or an empty line gives false. A non-integer counts as filled, so x at column 18 gives
// true just as 2 does.
TEST(MapDataTest, StartWithLeftComesFromTheRightEndOfTheFirstLine) {
    struct Case {
        const char* name;
        std::map<int, std::string> firstLine;
        bool isStartWithLeft;
    };
    const std::vector<Case> cases = {
        {"cell 20 holds a bubble", {{20, "3"}, {18, "2"}}, false},
        {"cells 19 and 20 empty, 18 holds 2", {{18, "2"}}, true},
        {"cell 20 empty, 19 holds 4", {{19, "4"}, {18, "2"}}, false},
        {"cells 2 to 20 empty, 0 and 1 set", {{0, "5"}, {1, "6"}}, false},
        {"a whole empty line", {}, false},
        {"rightmost bubble at column 2", {{2, "1"}, {0, "1"}}, true},
        {"rightmost bubble at column 17", {{17, "1"}}, false},
        {"rightmost bubble at column 16", {{16, "1"}, {15, "1"}}, true},
        {"a non-integer in cell 20 is not empty", {{20, "x"}, {18, "2"}}, false},
        {"a non-integer at column 18", {{18, "x"}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A second line must not matter: only the first line (the lowest row) is looked at.
        const MapData map = FromText(LevelLine(c.firstLine) + "\n" + LevelLine({{20, "1"}, {18, "1"}}));
        EXPECT_EQ(map.isStartWithLeft, c.isStartWithLeft);
    }
}

// Of three lines the first is row -2 and the last is row 0. In an unshifted row file column c
// becomes x = (20 - c) / 2, so column 18 lands at x 1. A zero cell gives no entry, while an
// unreadable one gives an entry of kind -1.
TEST(MapDataTest, LevelFilesAreReadTopRowFirstAtTheColumnsOfTheirShift) {
    struct Case {
        int level;
        int mapSizeY;
        bool isStartWithLeft;
        Entries entries;
        std::vector<std::string> log;
    };
    const std::vector<Case> cases = {
        // One line: row 0, shifted (cell 20 is set), so only odd columns are read.
        {901, 1, false, {{0, 0, 5}, {9, 0, 7}}, {}},
        // CR LF, a blank line that does not count, a long line, a non-integer cell.
        {902, 2, false, {{0, 0, -1}, {9, 0, 6}, {1, -1, 5}}, {"Misforned input on line 2"}},
        // Three lines, first line ends at column 18: its row -2 is read at the even columns.
        {903,
         3,
         true,
         {{0, 0, 7}, {10, 0, 8}, {0, -1, 4}, {5, -1, 6}, {9, -1, 5}, {1, -2, 1}, {5, -2, 3}, {10, -2, 2}},
         {}},
        // The same first line in two lines: its row -1 is read at the odd columns.
        {904, 2, true, {{0, 0, 7}, {10, 0, 8}, {9, -1, 99}}, {}},
        // isStartWithLeft false with two lines: row 0 odd columns, row -1 even columns.
        {905, 2, false, {{0, 0, 14}, {9, 0, 15}, {0, -1, 3}, {10, -1, 12}}, {}},
    };
    LevelFixtureAssets assets;
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        engine::LogCapture log;
        MapData map;
        map.LoadData(c.level);
        EXPECT_EQ(map.MapSizeY, c.mapSizeY);
        EXPECT_EQ(map.isStartWithLeft, c.isStartWithLeft);
        // Vectors compare in order, so this also fixes the order of entries: row 0 first, then -1
        // and on, with x rising inside a row.
        EXPECT_EQ(map.BubbleData, c.entries);
        EXPECT_EQ(log.Lines(), c.log);
    }
}

TEST(MapDataTest, ColumnsStayWithinTheRowOfTheirShift) {
    // Every read cell set: unshifted rows reach column 10, shifted rows stop at 9.
    std::map<int, std::string> full;
    // Column c holds c + 1, so a kind tells which file column it came from. Column 20 is filled,
    // which makes the flag false: row 0 is shifted and gets the 10 odd columns, row -1 gets the 11
    // even ones.
    for (int c = 0; c < MapData::LEVEL_FILE_WIDTH; ++c) full[c] = std::to_string(c + 1);
    const MapData map = FromText(LevelLine(full) + "\n" + LevelLine(full));
    ASSERT_FALSE(map.isStartWithLeft);
    int unshiftedCount = 0, shiftedCount = 0;
    for (const MapData::Entry& entry : map.BubbleData) {
        if (map.CheckLeftDisplacement(entry.y)) {
            ++unshiftedCount;
            EXPECT_LE(entry.x, 10);
            EXPECT_EQ(entry.kind % 2, 1) << "even file columns hold odd values here";
        } else {
            ++shiftedCount;
            EXPECT_LE(entry.x, 9);
            EXPECT_EQ(entry.kind % 2, 0);
        }
    }
    EXPECT_EQ(unshiftedCount, 11);
    EXPECT_EQ(shiftedCount, 10);
    EXPECT_EQ(map.BubbleData.back(), (MapData::Entry{10, -1, 1})) << "file column 0 is board column 10";
}

TEST(MapDataTest, MissingLevelIsLoggedAndEmpty) {
    LevelFixtureAssets assets;
    engine::LogCapture log;
    MapData map;
    // Old values are put in first, because a failed load has to reset them and not leave the
    // previous level on the board.
    map.BubbleData.push_back({1, 1, 1});
    map.isStartWithLeft = true;
    map.LoadData(999);
    EXPECT_EQ(map.MapSizeY, 0);
    EXPECT_FALSE(map.isStartWithLeft);
    EXPECT_TRUE(map.BubbleData.empty());
    EXPECT_TRUE(log.Contains("MapData/config_level_data_999"));
}

// LoadEndlessMapData resets the size and the flag but leaves BubbleData alone. The first record
// ends up empty because it was new; a reused record keeps its old bubbles.
TEST(MapDataTest, EndlessRecordHasNoRowsAndKeepsItsEntries) {
    MapData fresh;
    fresh.isStartWithLeft = true;
    fresh.MapSizeY = 4;
    fresh.LoadEndlessMapData();
    EXPECT_EQ(fresh.MapSizeY, 0);
    EXPECT_FALSE(fresh.isStartWithLeft);
    EXPECT_TRUE(fresh.BubbleData.empty());

    MapData used;
    used.BubbleData.push_back({3, 0, 2});
    used.LoadEndlessMapData();
    EXPECT_EQ(used.BubbleData.size(), 1u);
}

TEST(MapDataTest, LevelResourceNameHasNoLeadingZeros) {
    EXPECT_EQ(MapData::LevelResourceName(7), "MapData/config_level_data_7");
    EXPECT_EQ(MapData::LevelResourceName(120), "MapData/config_level_data_120");
}

}  // namespace
