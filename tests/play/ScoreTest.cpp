// The score rules over the game's own reward table (the rows of play/Score.def).
#include <gtest/gtest.h>

#include <limits>

#include "play/Score.h"

namespace {

IntGrid ShippedTable() {
    IntGrid table(GlobalData::POINT_REWARD_ROWS, GlobalData::POINT_REWARD_COLUMNS);
#define PLAY_SCORE(name, value)
#define PLAY_REWARD(row, combo, fall) \
    table.at(row, 0) = row;           \
    table.at(row, 1) = combo;         \
    table.at(row, 2) = fall;
#include "play/Score.def"
#undef PLAY_SCORE
#undef PLAY_REWARD
    return table;
}

TEST(PlayScore, CombosFallsAndSpareShotsPayFromTheTableThenAFlatAmountBeyondIt) {
    const IntGrid table = ShippedTable();
    struct Case {
        int count;
        long long combo, fall;
        int victoryEach;
    };
    // Row 14 pays a combo 500 and 80 a fallen bubble; past it each step adds 2000 or 1000.
    const Case cases[] = {
        {0, 0, 0, 10},
        {1, 0, 10, 10},
        {3, 40, 60, 20},
        {14, 500, 14 * 80, 80},
        {15, 500 + 2000, 14 * 80 + 1000, 80},
        {20, 500 + 6 * 2000, 14 * 80 + 6 * 1000, 80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        EXPECT_EQ(play::score::ComboReward(c.count, table), c.combo);
        EXPECT_EQ(play::score::FallReward(c.count, table), c.fall);
        EXPECT_EQ(play::score::VictoryBonusEach(c.count, table), c.victoryEach);
    }
    // A missing table pays nothing but the flat amounts.
    EXPECT_EQ(play::score::FallReward(16, IntGrid()), 2000);
    EXPECT_EQ(play::score::VictoryBonusEach(-3, table), 10);
}

TEST(PlayScore, TheScoreStopsAtTheEndsOfAnInt) {
    constexpr int top = std::numeric_limits<int>::max();
    EXPECT_EQ(play::score::AddToScore(top - 5, 10), top);
    EXPECT_EQ(play::score::AddToScore(100, play::score::POINTS_PER_BUBBLE), 110);
    EXPECT_EQ(play::score::AddToScore(std::numeric_limits<int>::min() + 1, -10),
              std::numeric_limits<int>::min());
    EXPECT_TRUE(play::score::EarnsRewardShot(play::score::REWARD_SHOT_EVERY));
    EXPECT_FALSE(play::score::EarnsRewardShot(0));
}

}  // namespace
