#include <gtest/gtest.h>

#include "level/GlobalData.h"
#include "level/MapData.h"
#include "platform/core/Log.h"
#include "platform/resources/Resources.h"

namespace {

constexpr int kShippedLevels = 120;

// The shipped levels are read by the same code as the game: every level has its file and its
// table rows, its row pattern is the one the level tool writes, and it holds the squirrels it asks for.
TEST(ShippedLevelsTest, EveryLevelReadsCleanlyAndCanBeWon) {
    engine::Resources::SetAssetRoot(BUBBLEGROVE_SOURCE_ASSETS);
    GlobalData::ResetForTests();
    engine::LogCapture log;
    GlobalData::LoadLevelData();
    for (int level = 1; level <= kShippedLevels; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        MapData map;
        map.LoadData(level);
        EXPECT_GE(map.MapSizeY, 5);
        EXPECT_FALSE(map.isStartWithLeft);
        ASSERT_FALSE(map.BubbleData.empty());
        int squirrels = 0;
        for (const auto& e : map.BubbleData) {
            EXPECT_GE(e.x, 0);
            EXPECT_LE(e.x, map.CheckLeftDisplacement(e.y) ? 10 : 9);
            if (e.kind > 100 && e.kind < 3000 && e.kind % 100 == 1) ++squirrels;
        }
        ASSERT_TRUE(GlobalData::LevelRequire.count(level));
        ASSERT_TRUE(GlobalData::StarTarget.count(level));
        EXPECT_GE(squirrels, GlobalData::LevelRequire[level]);
        const auto& stars = GlobalData::StarTarget[level];
        EXPECT_GT(stars[0], 0);
        EXPECT_LT(stars[1], stars[2]);
        EXPECT_LT(stars[2], stars[3]);
    }
    EXPECT_EQ(GlobalData::PointReward.rows(), 15);
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
    GlobalData::ResetForTests();
}

}  // namespace
