// Whole levels on the model alone: the bot wins what can be won, and bad setups end at once.
#include <gtest/gtest.h>

#include "level/GlobalData.h"
#include "platform/resources/Resources.h"
#include "play/Bot.h"
#include "play/Game.h"
#include "play/Score.h"

namespace {

class PlayGame : public testing::Test {
protected:
    void SetUp() override {
        engine::Resources::SetAssetRoot(BUBBLEGROVE_SOURCE_ASSETS);
        GlobalData::ResetForTests();
        GlobalData::LoadLevelData();
    }
    void TearDown() override { GlobalData::ResetForTests(); }

    /// A level of one row of `codes` from column 0, hanging from the top.
    static play::LevelSetup Row(std::vector<int> codes, int shots, int squirrels = 0) {
        play::LevelSetup setup;
        setup.map.MapSizeY = 1;
        for (int x = 0; x < static_cast<int>(codes.size()); ++x)
            if (codes[x] != 0) setup.map.BubbleData.push_back({x, 0, codes[x]});
        setup.shots = shots;
        setup.requiredSquirrels = squirrels;
        setup.starScores[1] = 1000;
        setup.starScores[2] = 2000;
        return setup;
    }
};

struct Downwards : play::Player {
    play::Throw Choose(const play::TurnView&) override { return {.degrees = -90}; }
};

TEST_F(PlayGame, TheBotClearsAFieldAndEachSpareShotPaysTheBonusTheSameWayEveryTime) {
    const play::LevelSetup level = Row(std::vector<int>(10, 1), 8);
    play::bot::Bot bot({.seed = 3});
    const play::GameResult won = play::PlayLevel(level, bot, 3);
    ASSERT_TRUE(won.won);
    EXPECT_GT(won.shotsLeft, 0);
    // Ten bubbles at 10 each, plus the spare shots' bonus from the reward table.
    EXPECT_GE(won.score,
              100 + won.shotsLeft * play::score::VictoryBonusEach(won.shotsLeft, GlobalData::PointReward));
    play::bot::Bot again({.seed = 3});
    const play::GameResult replay = play::PlayLevel(level, again, 3);
    EXPECT_EQ(replay.score, won.score);
    EXPECT_EQ(replay.throws, won.throws);
}

TEST_F(PlayGame, FreeingTheRequiredSquirrelWinsAndShippedLevelOneIsWon) {
    play::bot::Bot bot({.seed = 1});
    const play::GameResult squirrel =
        play::PlayLevel(Row({1, 1, play::kind::Code(1, play::kind::SQUIRREL), 1, 2, 2, 2, 3}, 10, 1), bot, 1);
    EXPECT_TRUE(squirrel.won);
    EXPECT_EQ(squirrel.squirrels, 1);

    play::bot::Bot shipped({.seed = 1});
    const play::GameResult one = play::PlayLevel(play::LoadLevelSetup(1), shipped, 1);
    EXPECT_TRUE(one.won);
    EXPECT_GE(one.stars, 1);
}

TEST_F(PlayGame, ASetupThatCannotBePlayedEndsLostWithoutAThrow) {
    const struct {
        const char* what;
        play::LevelSetup level;
    } cases[] = {
        {"no bubble", Row({}, 10)},
        {"no shot", Row({1, 1, 2}, 0)},
        {"no colour to draw", Row({play::kind::IRON, play::kind::ANCHOR}, 10)},
        {"random cells with no colour to take",
         Row({play::kind::RANDOM_COLOUR, play::kind::RANDOM_COLOUR}, 10)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        play::bot::Bot bot({});
        const play::GameResult result = play::PlayLevel(c.level, bot, 1);
        EXPECT_FALSE(result.won);
        EXPECT_EQ(result.throws, 0);
    }
    // Every throw lost below the field uses the stock up: the loaded and the waiting bubble too.
    Downwards down;
    const play::GameResult lost = play::PlayLevel(Row({1, 2, 3}, 6), down, 1);
    EXPECT_FALSE(lost.won);
    EXPECT_EQ(lost.throws, 6);
}

}  // namespace
