/*
 * Checks the process-wide settings and level tables of GlobalData and how they are loaded from
 * text files. A loading test points the asset root at a folder through LevelFixtureAssets, calls
 * LoadLevelData and reads the static maps, while a LogCapture shows what was reported. Because
 * this state is static and loading happens only once, the fixture resets it around each test;
 * without that, a test would see the tables of the one before it and its own load would do
 * nothing.
 */
#include "level/GlobalData.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>

#include "level/LevelFixtureAssets.h"
#include "platform/core/Log.h"

namespace {

// A scratch asset folder for tables written by a test.
struct TempFolder {
    // The process id keeps test processes that run side by side from deleting each other's folder.
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("bubblegrove-tables-" + std::to_string(::getpid()));
    // Opening a file for writing does not create missing folders, so MapData has to exist before
    // Write is called.
    TempFolder() { std::filesystem::create_directories(path / "MapData"); }
    ~TempFolder() { std::filesystem::remove_all(path); }
    // The temporary stream is closed at the end of the statement, so the text is on disk before
    // the tables are loaded.
    void Write(const std::string& name, const std::string& text) const { std::ofstream(path / name) << text; }
};

class GlobalDataTest : public ::testing::Test {
protected:
    // Reset before the test as well as after it, so that neither earlier use of GlobalData nor a
    // test that fails halfway can affect the next.
    void SetUp() override { GlobalData::ResetForTests(); }
    void TearDown() override { GlobalData::ResetForTests(); }
};

TEST_F(GlobalDataTest, StartValues) {
    EXPECT_EQ(GlobalData::ENDLESS_TARGET_EACHLEVEL, 200000);
    EXPECT_EQ(GlobalData::LEVELUP_RATE, 6);
    EXPECT_TRUE(GlobalData::LevelRequire.empty());
    EXPECT_TRUE(GlobalData::StarTarget.empty());
    EXPECT_TRUE(GlobalData::PreBubble.empty());
    // The score grid has its full size with zeros before any load, so look-ups stay within bounds
    // from the start.
    EXPECT_EQ(GlobalData::PointReward, IntGrid(15, 3));
    EXPECT_FALSE(GlobalData::DataLoaded);
    EXPECT_EQ(GlobalData::gameMode, GlobalData::GameMode::PUZZLE_MODE);
    EXPECT_EQ(static_cast<int>(GlobalData::GameMode::ENDLESS_MODE), 1);
    EXPECT_EQ(GlobalData::STATE_CAT_STAND, "state1");
    EXPECT_EQ(GlobalData::STATE_CAT_THROW, "state2");
    EXPECT_EQ(GlobalData::STATE_CAT_WIN, "state3");
    EXPECT_EQ(GlobalData::STATE_CAT_LOSE, "state4");
    EXPECT_EQ(GlobalData::GetCurrentLevel(), 118);
    EXPECT_EQ(GlobalData::POSITION_STAR_EFFECT, (engine::Vec3{0, 0, 0}));
    EXPECT_EQ(GlobalData::TEXT_LEVEL, "Level : ");
    EXPECT_EQ(GlobalData::COUNT_NUMBER_SHOW_INTERSTITIAL, 0);
    EXPECT_FLOAT_EQ(GlobalData::timescale, 0.5f);
    EXPECT_FLOAT_EQ(GlobalData::time_star_scale, 0.3f);
    EXPECT_FLOAT_EQ(GlobalData::time_explostion, 0.6f);
}

// DataLoaded must be among the things reset: if it stayed true, the next LoadLevelData would
// return without reading anything.
TEST_F(GlobalDataTest, ResetForTestsUndoesChanges) {
    GlobalData::SetCurrentLevel(7);
    GlobalData::gameMode = GlobalData::GameMode::ENDLESS_MODE;
    GlobalData::LevelRequire[1] = 5;
    GlobalData::DataLoaded = true;
    GlobalData::timescale = 2;
    GlobalData::ResetForTests();
    EXPECT_EQ(GlobalData::GetCurrentLevel(), 118);
    EXPECT_EQ(GlobalData::gameMode, GlobalData::GameMode::PUZZLE_MODE);
    EXPECT_TRUE(GlobalData::LevelRequire.empty());
    EXPECT_FALSE(GlobalData::DataLoaded);
    EXPECT_FLOAT_EQ(GlobalData::timescale, 0.5f);
}

TEST_F(GlobalDataTest, LoadLevelDataKeysRowsByTheirNonEmptyLine) {
    LevelFixtureAssets assets;
    engine::LogCapture log;
    GlobalData::LoadLevelData();
    EXPECT_TRUE(GlobalData::DataLoaded);
    EXPECT_TRUE(log.Lines().empty());

    // The aim table has a blank line before its twelfth row and "junk" in that row's column 0.
    EXPECT_EQ(GlobalData::LevelRequire.size(), 13u);
    EXPECT_EQ(GlobalData::LevelRequire.at(1), 101);
    EXPECT_EQ(GlobalData::LevelRequire.at(11), 111);
    EXPECT_EQ(GlobalData::LevelRequire.at(12), 112);
    EXPECT_EQ(GlobalData::LevelRequire.at(13), 113);

    EXPECT_EQ(GlobalData::StarTarget.size(), 3u);
    EXPECT_EQ(GlobalData::StarTarget.at(2), (std::array<int, 4>{25, 1500, 2500, 3500}));
    EXPECT_EQ(GlobalData::PreBubble.size(), 2u);
    EXPECT_EQ(GlobalData::PreBubble.at(2), (std::array<int, 5>{6, 7, 8, 9, 10}));

    ASSERT_EQ(GlobalData::PointReward.rows(), 15);
    ASSERT_EQ(GlobalData::PointReward.cols(), 3);
    EXPECT_EQ(GlobalData::PointReward.at(4, 1), 400);
    EXPECT_EQ(GlobalData::PointReward.at(14, 2), 150);
}

// DataLoaded guards the load, so changes made to the tables afterwards survive a second call. Here
// one map stays cleared and one row stays zeroed.
TEST_F(GlobalDataTest, SecondLoadDoesNothing) {
    LevelFixtureAssets assets;
    GlobalData::LoadLevelData();
    GlobalData::LevelRequire.clear();
    GlobalData::StarTarget[1] = {0, 0, 0, 0};
    GlobalData::LoadLevelData();
    EXPECT_TRUE(GlobalData::LevelRequire.empty());
    EXPECT_EQ(GlobalData::StarTarget.at(1), (std::array<int, 4>{0, 0, 0, 0}));
}

TEST_F(GlobalDataTest, MissingTablesAreLoggedAndLeaveEmptyMaps) {
    // The test does not create this folder, so none of the four tables can be found there.
    const std::filesystem::path empty = std::filesystem::temp_directory_path() / "bubblegrove-no-tables";
    LevelFixtureAssets assets(empty);
    engine::LogCapture log;
    GlobalData::LoadLevelData();
    for (const char* name : {"MapData/config_aim_data", "MapData/config_star_evaluate_data",
                             "MapData/pre_five_bubble_data", "MapData/ScoreRulesData"})
        EXPECT_TRUE(log.Contains(std::string("Resource not found: ") + name)) << name;
    EXPECT_TRUE(GlobalData::LevelRequire.empty());
    EXPECT_TRUE(GlobalData::StarTarget.empty());
    EXPECT_TRUE(GlobalData::PreBubble.empty());
    EXPECT_EQ(GlobalData::PointReward, IntGrid(15, 3)) << "score look-ups still find zero rows";
    // A load that found nothing still counts as done, so the missing files are not looked for
    // again on later calls.
    EXPECT_TRUE(GlobalData::DataLoaded);
}

// Values that would overflow the sums made of them (star bar, shots, score) or make no sense
// as counts are read into 0 to 10^8, each table with one line.
TEST_F(GlobalDataTest, TableValuesAreReadIntoASaneRange) {
    // Declared before assets and so destroyed after it: the asset root is put back first, and only
    // then is the folder removed.
    TempFolder folder;
    // In the third column -3 becomes 0 and 2147483647 becomes TABLE_VALUE_MAX. These are the 2
    // values that the single log line for this table reports.
    folder.Write("MapData/config_aim_data.txt", "1\t0\t-3\t0\t0\t0\n2\t0\t2147483647\t0\t0\t0\n");
    folder.Write("MapData/config_star_evaluate_data.txt", "1\t-40\t100\t200\t2147483647\n");
    // The pre_five_bubble_data table is left out, which logs a line of its own. The checks below
    // therefore look for given lines and not for an exact log.
    folder.Write("MapData/ScoreRulesData.txt", "0\t2147483647\t-1\n");
    LevelFixtureAssets assets(folder.path);
    engine::LogCapture log;
    GlobalData::LoadLevelData();
    EXPECT_EQ(GlobalData::LevelRequire.at(1), 0) << "a negative squirrel count";
    EXPECT_EQ(GlobalData::LevelRequire.at(2), GlobalData::TABLE_VALUE_MAX);
    EXPECT_EQ(GlobalData::StarTarget.at(1), (std::array<int, 4>{0, 100, 200, GlobalData::TABLE_VALUE_MAX}));
    EXPECT_EQ(GlobalData::PointReward.at(0, 1), GlobalData::TABLE_VALUE_MAX);
    EXPECT_EQ(GlobalData::PointReward.at(0, 2), 0);
    EXPECT_TRUE(log.Contains("MapData/config_aim_data: 2 values outside 0 to 100000000"))
        << testing::PrintToString(log.Lines());
    EXPECT_TRUE(log.Contains("MapData/config_star_evaluate_data: 2 values outside"));
    EXPECT_TRUE(log.Contains("MapData/ScoreRulesData: 2 values outside"));
}

}  // namespace
