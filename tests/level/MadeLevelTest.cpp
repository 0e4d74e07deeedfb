// A made level's file: what is written reads back the same, and a damaged file is refused with
// the line it went wrong on.
#include <gtest/gtest.h>

#include "level/MadeLevel.h"

namespace {

// The grid has three rows with one filled cell in each, so the map built from it must hold three
// bubbles. Each field that gets a value here takes part in the round trip through Format and
// Parse.
MadeLevel Sample() {
    MadeLevel level;
    level.grid = IntGrid(3, MapData::LEVEL_FILE_WIDTH);
    level.grid.at(0, 19) = 1;
    level.grid.at(1, 20) = 501;
    level.grid.at(2, 17) = 3004;
    level.shots = 27;
    level.requiredSquirrels = 1;
    level.starScores[0] = 1600;
    level.starScores[1] = 3300;
    level.starScores[2] = 3850;
    level.preBubbles[0] = 1;
    return level;
}

std::string Header(const std::string& stars = "config_star_evaluate_data\t0\t27\t1600\t3300\t3850") {
    return "bubblegrove-level\t1\nconfig_aim_data\t0\t0\t1\t0\t0\t0\n" + stars + "\nconfig_level_data\n";
}

// One given cell plus twenty zeros makes the 21 cells a row needs. Only cell 1 varies, so a bad
// value passed in is reported as cell 1.
std::string Row(const std::string& first = "1") {
    std::string row = first;
    for (int i = 1; i < MapData::LEVEL_FILE_WIDTH; ++i) row += "\t0";
    return row + "\n";
}

TEST(MadeLevelTest, WhatIsWrittenReadsBackAndThePlayedFieldIsTheGrids) {
    const MadeLevel level = Sample();
    const MadeLevelParse parsed = MadeLevel::Parse(level.Format());
    ASSERT_TRUE(parsed.level) << parsed.error;
    EXPECT_EQ(*parsed.level, level);
    EXPECT_EQ(parsed.level->Fingerprint(), level.Fingerprint());
    EXPECT_EQ(parsed.level->Map().BubbleData, level.Map().BubbleData);
    EXPECT_EQ(level.Map().BubbleData.size(), 3u);
    // Windows line ends and comment lines are read too.
    std::string crlf;
    // Each \n becomes \r\n, and the comment line stands even before the version line, so the
    // parser has to skip it before it looks for the file's first word.
    for (char c : "# made by hand\n" + level.Format())
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    EXPECT_TRUE(MadeLevel::Parse(crlf).level);

    // A change to the shots alone, with the same grid, must already give another fingerprint.
    MadeLevel other = level;
    other.shots = 28;
    EXPECT_NE(other.Fingerprint(), level.Fingerprint());
}

TEST(MadeLevelTest, ADamagedFileIsRefusedWithWhatAndWhere) {
    struct Case {
        std::string text;
        std::string error;
    };
    std::string tooTall = Header();
    // The loop runs to MAX_ROWS inclusive, one row too many: 201 rows against a limit of 200.
    for (int i = 0; i <= MadeLevel::MAX_ROWS; ++i) tooTall += Row();
    const Case cases[] = {
        {"", "not a level file"},
        {"\x7f"
         "ELF\x02\x01",
         "not a level file"},
        {"bubblegrove-level\t9\n", "line 1: unknown level file version"},
        {"bubblegrove-level\t1\nconfig_aim_data\t0\t0\t1\t0\t0\t0\nconfig_level_data\n" + Row(),
         "the level's config_star_evaluate_data row is missing"},
        {Header() + Row("x"), "line 5: cell 1 is not a kind code"},
        {Header() + Row("-4"), "line 5: cell 1 is not a kind code"},
        {Header() + "1\t0\n", "line 5: a row needs 21 cells"},
        {Header("config_star_evaluate_data\t0\t27\t1600"),
         "line 3: config_star_evaluate_data needs 5 values"},
        {Header("config_star_evaluate_data\t0\t0\t1600\t3300\t3850") + Row(), "the shots must be 1 to 999"},
        {Header("config_star_evaluate_data\t0\t27\t1600\t3300\t99999999999") + Row(),
         "line 3: a value is not a number"},
        {Header("config_aim_data\t0\t0\t1\t0\t0\t0") + Row(), "line 3: config_aim_data appears twice"},
        {Header("surprise\t1") + Row(), "line 3: unknown table \"surprise\""},
        {"bubblegrove-level\t1\nconfig_aim_data\t0\t0\t1\t0\t0\t0\nconfig_star_evaluate_"
         "data\t0\t27\t1\t2\t3\n",
         "the level has no config_level_data section"},
        {tooTall, "the field has 201 rows; at most 200"},
    };
    for (const Case& c : cases) {
        const MadeLevelParse parsed = MadeLevel::Parse(c.text);
        EXPECT_FALSE(parsed.level) << c.error;
        // Searching with rfind from position 0 can match only at the start, so this is a prefix
        // test. The parser may add detail after the expected words, but the line number and the
        // reason must come first.
        EXPECT_EQ(parsed.error.rfind(c.error, 0), 0u) << "gave '" << parsed.error << "' for " << c.error;
    }
}

}  // namespace
