/*
 * Checks the reader that turns tab-separated text into a grid of integers with a fixed number of
 * columns. ParseText is fed short texts directly and its grid is compared together with the exact
 * log lines it writes, since bad input is reported there and does not stop the reading. ParseFile
 * is checked with a packaged table and with a name that does not exist, and a last test bounds how
 * much a very bad table may log.
 */
#include "level/MyUtilities.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/LevelFixtureAssets.h"
#include "platform/core/Log.h"

namespace {

using Rows = std::vector<std::vector<int>>;

// Copies the grid into nested vectors, which gtest can compare and print. The width is lost when
// there are no rows, so the column count has to be checked separately.
Rows ToRows(const IntGrid& grid) {
    Rows rows;
    for (int r = 0; r < grid.rows(); ++r) {
        rows.emplace_back();
        for (int c = 0; c < grid.cols(); ++c) rows.back().push_back(grid.at(r, c));
    }
    return rows;
}

struct ParseCase {
    const char* name;
    std::string text;
    int width;
    Rows rows;
    std::vector<std::string> log;
};

TEST(MyUtilitiesTest, ParseTextFollowsTheLineAndCellRules) {
    const std::vector<ParseCase> cases = {
        {"two tabs make an empty cell", "5\t\t7", 3, {{5, -1, 7}}, {}},
        {"short line keeps zeros and is logged", "5\t7", 3, {{5, 7, 0}}, {"Misforned input on line 1"}},
        {"long line ignores extra cells", "1\t2\t3\t4", 3, {{1, 2, 3}}, {"Misforned input on line 1"}},
        {"CR LF with a blank line", "1\t2\t3\r\n\r\n4\t5\t6\r\n", 3, {{1, 2, 3}, {4, 5, 6}}, {}},
        {"blank lines do not count in line numbers",
         "1\t2\t3\r\n\r\n4\t5\r\n",
         3,
         {{1, 2, 3}, {4, 5, 0}},
         {"Misforned input on line 2"}},
        {"CR alone ends a line", "1\t2\t3\r4\t5\t6", 3, {{1, 2, 3}, {4, 5, 6}}, {}},
        {"LF alone, final line end adds no row", "1\t2\t3\n4\t5\t6\n", 3, {{1, 2, 3}, {4, 5, 6}}, {}},
        {"LF CR counts as two ends", "1\t2\t3\n\r4\t5\t6", 3, {{1, 2, 3}, {4, 5, 6}}, {}},
        {"blanks around a number, letters", " 12 \tx\t-3", 3, {{12, -1, -3}}, {}},
        {"signs and overflow", "+7\t-0\t99999999999", 3, {{7, 0, -1}}, {}},
        {"int32 limits", "2147483647\t-2147483648\t2147483648", 3, {{2147483647, -2147483648, -1}}, {}},
        {"no decimal point, hex or exponent", "1.5\t0x10\t1e3", 3, {{-1, -1, -1}}, {}},
        {"lone and doubled signs", "+\t--5\t+-5", 3, {{-1, -1, -1}}, {}},
        {"a line of tabs only", "\t\t", 3, {{-1, -1, -1}}, {}},
        {"a single empty-looking cell of blanks", "   ", 1, {{-1}}, {}},
        {"empty text", "", 3, {}, {}},
        {"only line ends", "\r\n\n\r\r", 3, {}, {}},
        {"width 0 logs every line",
         "1\n2",
         0,
         {{}, {}},
         {"Misforned input on line 1", "Misforned input on line 2"}},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::LogCapture log;
        const IntGrid grid = MyUtilities::ParseText(c.text, c.width);
        EXPECT_EQ(grid.rows(), static_cast<int>(c.rows.size()));
        EXPECT_EQ(grid.cols(), c.width);
        EXPECT_EQ(ToRows(grid), c.rows);
        EXPECT_EQ(log.Lines(), c.log);
    }
}

TEST(MyUtilitiesTest, ParseFileReadsAPackagedResource) {
    LevelFixtureAssets assets;
    engine::LogCapture log;
    const IntGrid grid = MyUtilities::ParseFile("MapData/pre_five_bubble_data", 6);
    EXPECT_EQ(ToRows(grid), (Rows{{1, 1, 2, 3, 4, 5}, {2, 6, 7, 8, 9, 10}}));
    EXPECT_TRUE(log.Lines().empty());
}

TEST(MyUtilitiesTest, MissingResourceIsLoggedByNameAndReadsAsNoRows) {
    LevelFixtureAssets assets;
    engine::LogCapture log;
    const IntGrid grid = MyUtilities::ParseFile("MapData/no_such_table", 4);
    EXPECT_EQ(grid.rows(), 0);
    EXPECT_TRUE(log.Contains("Resource not found: MapData/no_such_table"));
    EXPECT_TRUE(log.Contains("MyUtilities::ParseFile: table MapData/no_such_table is missing"));
}

// The limit is on the log and not on the rows: 3000 lines of two cells are read in full at width
// 6, 20 are reported, and one closing line counts the other 2980.
TEST(MyUtilitiesTest, ThousandsOfMisformedLinesLogTwentyAndACount) {
    std::string table;
    for (int i = 0; i < 3000; ++i) table += "1\t2\n";
    engine::LogCapture log;
    const IntGrid grid = MyUtilities::ParseText(table, 6);
    EXPECT_EQ(grid.rows(), 3000);
    // This has to stop the test on failure, because front() and back() are undefined on an empty
    // vector.
    ASSERT_EQ(log.Lines().size(), 21u);
    EXPECT_EQ(log.Lines().front(), "Misforned input on line 1");
    EXPECT_EQ(log.Lines().back(), "MyUtilities::ParseText: 2980 more lines like these are not shown");
}

}  // namespace
