/*
 * Pins the texts under which progress is stored and how those records behave in the preferences
 * store. One test checks the key texts alone, the next goes through PlayerPrefs to the plain file
 * and compares its entries, and the last stores raw endless scores and reads them back through
 * EndlessScoreLabel. The tests that touch the store first make their own TempDataFolder.
 */
#include "persistence/ProgressKeys.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "persistence/PlayerPrefs.h"
#include "persistence/TempDataFolder.h"
#include "platform/core/Log.h"
#include "scenes/EndlessScoreLabel.h"

namespace {

TEST(ProgressKeysTest, KeysEndInTheLevelNumberWithoutLeadingZeros) {
    EXPECT_EQ(ProgressKeys::LevelUnlockedKey(1), "LevelUnlocked-1");
    EXPECT_EQ(ProgressKeys::LevelStarKey(7), "LevelStar-7");
    EXPECT_EQ(ProgressKeys::LevelHighScoreKey(120), "LevelHighScore-120");
    EXPECT_EQ(ProgressKeys::ENDLESS_HIGH_SCORE, "EndlessHighScore");
    EXPECT_EQ(ProgressKeys::AUDIO_ENABLE, "AudioEnable");
    EXPECT_EQ(ProgressKeys::LAST_VISITED_LEVEL, "LastVisitedLevel");
}

TEST(ProgressKeysTest, DefaultedRecordReadsReachTheFileWithTheirTags) {
    TempDataFolder folder;
    using Utilities::PlayerPrefs;
    // Nothing has been stored yet, so these reads return their defaults, and the file check below
    // expects the defaults as entries too.
    EXPECT_TRUE(PlayerPrefs::GetBool(ProgressKeys::AUDIO_ENABLE, ProgressKeys::AUDIO_ENABLE_DEFAULT));
    EXPECT_FALSE(
        PlayerPrefs::GetBool(ProgressKeys::LevelUnlockedKey(2), ProgressKeys::LEVEL_UNLOCKED_DEFAULT));
    EXPECT_EQ(PlayerPrefs::GetInt(ProgressKeys::LevelStarKey(1), ProgressKeys::LEVEL_STAR_DEFAULT), 0);
    PlayerPrefs::SetInt(ProgressKeys::LAST_VISITED_LEVEL, 1);
    PlayerPrefs::Flush();
    // The multiset ignores the order of entries but not their number, so an extra or doubled entry
    // fails.
    EXPECT_EQ(TempDataFolder::Entries(folder.Read(TempDataFolder::PLAIN).value()),
              (std::multiset<std::string>{
                  "AudioEnable : True : System.Boolean", "LevelUnlocked-2 : False : System.Boolean",
                  "LevelStar-1 : 0 : System.Int32", "LastVisitedLevel : 1 : System.Int32"}));
}

// A save edited by hand or damaged may hold any int32 under a score: the best endless score is
// read into the range a score line has room for, and the odd value is logged.
TEST(ProgressKeysTest, AnOddStoredEndlessScoreIsReadIntoTheScoreRange) {
    const std::pair<std::int32_t, int> cases[] = {
        {std::numeric_limits<std::int32_t>::min(), 0},
        {-1, 0},
        {0, 0},
        {48210, 48210},
        {ProgressKeys::MAX_SCORE_RECORD, ProgressKeys::MAX_SCORE_RECORD},
        {std::numeric_limits<std::int32_t>::max(), ProgressKeys::MAX_SCORE_RECORD},
    };
    for (const auto& [stored, shown] : cases) {
        SCOPED_TRACE(stored);
        TempDataFolder folder;
        Utilities::PlayerPrefs::SetInt(ProgressKeys::ENDLESS_HIGH_SCORE, stored);
        engine::LogCapture log;
        // No case expects -7, so a StoredBest that returned true without setting the value would
        // fail.
        int best = -7;
        ASSERT_TRUE(EndlessScoreLabel::StoredBest(best));
        EXPECT_EQ(best, shown);
        // The message must appear just when the value was changed: -1 becomes 0 and is logged,
        // while 0 and MAX_SCORE_RECORD pass silently.
        EXPECT_EQ(log.Contains("EndlessHighScore holds"), stored != shown)
            << testing::PrintToString(log.Lines());
    }
}

}  // namespace
