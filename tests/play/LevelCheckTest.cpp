// The editor's check of a level: the bot's three players over forty seeds, with the figures and
// proposals the level tools give for the same games.
#include <gtest/gtest.h>

#include <atomic>

#include "play/LevelCheck.h"
#include "support/ShippedTables.h"

namespace {

class LevelCheckTest : public ShippedTablesTest {};

TEST_F(LevelCheckTest, AShippedLevelsFiguresAreTheLevelToolsForTheSameSeeds) {
    // tools/levels/measure.py over `autoplay --model --level 1 --first-seed 1 --seeds 40` at the
    // shipped stock and with --shots 150: wins and median shots left of each player, then `tune`
    // (the chapter's target: every 2-degree game won) and `record` of the generous games.
    std::atomic<int> played{0};
    const play::CheckReport r = play::RunCheck(play::LoadLevelSetup(1), {}, &played);
    EXPECT_EQ(played.load(), play::CheckGames({}));
    const int wins[] = {40, 40, 39}, left[] = {17, 16, 12};
    for (int p = 0; p < 3; ++p) {
        EXPECT_EQ(r.players[p].games, 40);
        EXPECT_EQ(r.players[p].wins, wins[p]) << p;
        EXPECT_EQ(r.players[p].medianShotsLeft, left[p]) << p;
        EXPECT_GT(r.players[p].medianShotsUsed, 0) << p;
    }
    EXPECT_FALSE(r.unwinnable);
    EXPECT_EQ(r.proposedShots, 30);
    EXPECT_EQ(r.proposedStars, (std::array<int, 3>{1400, 3450, 4150}));
}

TEST_F(LevelCheckTest, ALevelTheCleanPlayerCannotWinIsUnwinnableAndGetsNoProposal) {
    // The squirrel hangs in the top row behind a wall of iron, which never bursts.
    play::LevelSetup level;
    level.map.MapSizeY = 2;
    for (int x = 0; x < 11; ++x) level.map.BubbleData.push_back({x, 0, x == 5 ? 101 : 13});
    for (int x = 0; x < 10; ++x) level.map.BubbleData.push_back({x, -1, 13});
    level.shots = 10;
    level.requiredSquirrels = 1;
    const play::CheckReport r = play::RunCheck(level, {.seeds = 3});
    EXPECT_TRUE(r.unwinnable);
    EXPECT_EQ(r.players[0].wins, 0);
    EXPECT_EQ(r.proposedShots, 0);
    EXPECT_EQ(r.proposedStars, (std::array<int, 3>{}));
}

TEST_F(LevelCheckTest, TheBackgroundCheckReportsProgressAndStopsWhenDropped) {
    {
        play::BackgroundCheck check(play::LoadLevelSetup(1), {.seeds = 2});
        while (!check.Done()) std::this_thread::yield();
        EXPECT_FLOAT_EQ(check.Progress(), 1.0f);
        EXPECT_EQ(check.Report().players[0].games, 2);
    }
    // Dropped at once: the workers stop at their next game and the destructor waits for them.
    auto early = std::make_unique<play::BackgroundCheck>(play::LoadLevelSetup(120), play::CheckOptions{});
    early.reset();
}

}  // namespace
