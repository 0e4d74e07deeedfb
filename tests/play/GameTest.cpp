// Whole levels on the model alone: the bot wins what can be won, and bad setups end at once.
#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>

#include "level/GlobalData.h"
#include "play/Bot.h"
#include "play/Game.h"
#include "play/Score.h"
#include "support/ShippedTables.h"

namespace {

class PlayGame : public ShippedTablesTest {
protected:
    /// A level of one row of `codes` from column 0, hanging from the top.
    static play::LevelSetup Row(std::vector<int> codes, int shots, int squirrels = 0) {
        play::LevelSetup setup;
        setup.map.MapSizeY = 1;
        // A code of 0 leaves its column empty but still uses up the index, so {1, 0, 2} puts
        // bubbles in columns 0 and 2.
        for (int x = 0; x < static_cast<int>(codes.size()); ++x)
            if (codes[x] != 0) setup.map.BubbleData.push_back({x, 0, codes[x]});
        setup.shots = shots;
        setup.requiredSquirrels = squirrels;
        // Entry 0 keeps its default; only the two later thresholds are set.
        setup.starScores[1] = 1000;
        setup.starScores[2] = 2000;
        return setup;
    }
};

// Ignores the view and aims straight down on every turn, so each throw leaves the field at the
// bottom and attaches nowhere. That makes it a way to use up a stock of shots without touching the
// bubbles.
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
    // The player and the game are seeded separately, so a replay needs both seeds again, and a new
    // bot that starts from the same state as the first one did.
    play::bot::Bot again({.seed = 3});
    const play::GameResult replay = play::PlayLevel(level, again, 3);
    EXPECT_EQ(replay.score, won.score);
    EXPECT_EQ(replay.throws, won.throws);
}

TEST_F(PlayGame, FreeingTheRequiredSquirrelWinsAndShippedLevelOneIsWon) {
    play::bot::Bot bot({.seed = 1});
    // The squirrel sits in column 2 inside a run of colour 1 that fills columns 0 to 3. The sixth
    // argument of 1 asks for one squirrel, which is the goal this game is won by.
    const play::GameResult squirrel =
        play::PlayLevel(Row({1, 1, play::kind::Code(1, play::kind::SQUIRREL), 1, 2, 2, 2, 3}, 10, 1), bot, 1);
    EXPECT_TRUE(squirrel.won);
    EXPECT_EQ(squirrel.squirrels, 1);

    play::bot::Bot shipped({.seed = 1});
    const play::GameResult one = play::PlayLevel(play::LoadLevelSetup(1), shipped, 1);
    EXPECT_TRUE(one.won);
    EXPECT_GE(one.stars, 1);
}

// Each setup lacks something a turn needs: a bubble to play against, a shot, or a colour to draw
// the shots from. Random cells do not supply a colour by themselves. The game has to end as lost
// before the player is asked for a throw.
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

namespace {

using Kind = play::GameEvent::Kind;

// Counts events, not bubbles: one Burst event whose own count is 5 adds 1 here.
int Count(const play::GameEvents& events, Kind kind) {
    int n = 0;
    for (const play::GameEvent& e : events) n += e.kind == kind ? 1 : 0;
    return n;
}

class PlayStep : public PlayGame {};

TEST_F(PlayStep, AGameStepsFrameByFrameAndItsEventsAddUpToItsResult) {
    const play::LevelSetup level = Row(std::vector<int>(10, 1), 8);
    play::Game game(level, 3);
    // `step` holds the events of one step and `all` those of the whole loop. The set-up step's
    // events are cleared on the loop's first pass, so they never reach `all`.
    play::GameEvents all, step;
    EXPECT_FALSE(game.Ready()) << "the first step sets the level up";
    game.Step({}, step);
    ASSERT_TRUE(game.Ready());
    // The field holds colour 1 alone, so both the loaded and the waiting bubble must have been
    // drawn as 1.
    EXPECT_EQ(game.View().loaded, 1);
    EXPECT_EQ(game.View().waiting, 1);

    play::bot::Bot bot({.seed = 3});
    int framesInFlight = 0;
    while (!game.Ended()) {
        play::Input input;
        // The bot is asked only while the game is ready for a throw. On other frames the input
        // stays empty and the step just moves the game on by one frame.
        if (game.Ready()) input = {.throwNow = true, .aim = bot.Choose(game.View())};
        step.clear();
        game.Step(input, step);
        // A throw leaves in the step that takes it and flies on over later steps.
        if (input.throwNow) {
            EXPECT_EQ(Count(step, Kind::Thrown), 1);
        }
        // Counts the steps that leave the game neither ready nor ended and that attach nothing. If
        // flights were resolved within the step that throws, this could not outgrow the number of
        // throws.
        if (!game.Ready() && !game.Ended() && Count(step, Kind::Attached) == 0) ++framesInFlight;
        all.insert(all.end(), step.begin(), step.end());
    }
    const play::GameResult& result = game.Result();
    ASSERT_TRUE(result.won);
    EXPECT_GT(framesInFlight, result.throws) << "a flight takes frames";
    EXPECT_EQ(Count(all, Kind::Thrown), result.throws);
    // A throw ends in one of two ways, attached or lost, so the two counts together must match the
    // throws.
    EXPECT_EQ(Count(all, Kind::Attached) + Count(all, Kind::ShotLost), result.throws);
    EXPECT_EQ(Count(all, Kind::Won), 1);
    EXPECT_EQ(all.back().kind, Kind::Won);
    EXPECT_EQ(all.back().count, result.shotsLeft);
    // Every point is in an event: the landings', the last fall's and the bonus.
    int points = 0, gone = 0;
    // A Won event adds its points but not its count, because there the count is the number of
    // shots left and not bubbles removed.
    for (const play::GameEvent& e : all) {
        if (e.kind == Kind::Burst || e.kind == Kind::Won) points += e.points;
        if (e.kind == Kind::Burst || e.kind == Kind::Fell) gone += e.count;
    }
    EXPECT_LE(points, result.score);
    // No more bubbles can leave than were ever on the field: the ten of the row plus at most one
    // for each throw. A bubble reported twice could break this bound.
    EXPECT_LE(gone, 10 + result.throws);

    // PlayLevel is the same loop.
    play::bot::Bot again({.seed = 3});
    const play::GameResult played = play::PlayLevel(level, again, 3);
    EXPECT_EQ(played.score, result.score);
    EXPECT_EQ(played.throws, result.throws);
}

TEST_F(PlayStep, AnEndlessFieldStartsWithPlainRowsDriftsDownAndIsLostAfterTenSecondsLow) {
    play::Game game(play::EndlessSetup{}, 7);
    play::GameEvents events;
    game.Step({}, events);
    EXPECT_EQ(Count(events, Kind::RowAdded), play::endless::START_ROWS);
    EXPECT_FLOAT_EQ(game.origin().y, play::endless::START_HEIGHT);
    for (const play::Field::Node& n : game.field().nodes()) {
        EXPECT_GE(n.id, 1);
        EXPECT_LE(n.id, play::endless::START_COLOURS) << "the start rows hold plain colours only";
        EXPECT_EQ(n.special, 0);
    }
    ASSERT_TRUE(game.Ready());
    EXPECT_TRUE(game.View().endless);
    EXPECT_FLOAT_EQ(game.View().downPerFrame, play::drift::CREEP_STEP);

    // Nobody throws: the field creeps down, grows rows on top and ends in the danger zone.
    int rows = 0, frames = 0, lostAt = 0;
    // The frame limit stops a field that never loses from looping for ever; the check after the
    // loop then reports it.
    while (!game.Ended() && frames < 20000) {
        events.clear();
        game.Step({}, events);
        ++frames;
        // The events are cleared before each step, so the start rows from the set-up step are not
        // part of this count.
        rows += Count(events, Kind::RowAdded);
        if (Count(events, Kind::Lost) == 1) lostAt = frames;
    }
    ASSERT_TRUE(game.Ended());
    EXPECT_GE(rows, 3) << "a row each time the top row comes below the top wall";
    // Row 0 creeps from 3 to 1 at 0.005 a frame, to -1 at 0.001, then stands for 600 frames.
    EXPECT_NEAR(lostAt, 400 + 2000 + 600, 20);
    EXPECT_FALSE(game.Result().won);
}

TEST_F(PlayStep, TheBotPlaysEndlessOnTheModelAndCompletesAStage) {
    play::bot::Bot bot({.seed = 5});
    const play::GameResult r = play::PlayEndless(bot, 5, 9000);
    EXPECT_GE(r.stages, 1);
    // The score starts from nothing, so one completed stage means at least the points of the first
    // target.
    EXPECT_GE(r.score, GlobalData::ENDLESS_TARGET_EACHLEVEL);
    EXPECT_EQ(r.frames, 9000) << "still playing when the frames ran out";
}

TEST_F(PlayStep, AnEndlessColourGroupHoldsTheComboAtItsCapWhereABombStillCountsOn) {
    play::Game game(play::EndlessSetup{}, 1);
    play::bot::Bot bot({.seed = 1});
    play::GameEvents events;
    // These live outside the frame loop because a throw and the combo it earns can come in
    // different steps: `thrown` is the id of the last bubble thrown, and `combo` mirrors the
    // game's counter as its events report it.
    int thrown = 0, combo = 0, heldAtCap = 0;
    for (int f = 0; f < 40000 && !game.Ended() && heldAtCap == 0; ++f) {
        play::Input input;
        if (game.Ready()) input = {.throwNow = true, .aim = bot.Choose(game.View())};
        events.clear();
        game.Step(input, events);
        for (const play::GameEvent& e : events) {
            if (e.kind == Kind::Thrown) thrown = e.id;
            if (e.kind == Kind::ComboBroken) combo = 0;
            if (e.kind != Kind::Combo) continue;
            if (thrown == play::kind::BOMB) {
                EXPECT_EQ(e.count, combo + 1) << "a bomb always counts on";
            } else {
                // One below the cap, a group counts up to the cap; at the cap it stays there. If a
                // bomb has taken the combo to one above the cap, the inner max keeps that higher
                // value, so a group neither raises it nor pulls it back down.
                EXPECT_EQ(e.count, std::min(combo + 1, std::max(combo, play::endless::COMBO_CAP)));
                if (combo >= play::endless::COMBO_CAP) ++heldAtCap;
            }
            combo = e.count;
        }
    }
    EXPECT_GT(heldAtCap, 0) << "the bot's long runs of groups reach the cap";
}

TEST_F(PlayStep, ANewEndlessRowKeepsEachBurstDelayMeasuredFromItsOwnOrigin) {
    // A shot that makes no group leaves its fill's delays on the field, measured from the shot;
    // the rows that come later copy the field without its dead nodes, and the delays' origins
    // must move with the nodes (else a later fill reads another node, or past the end).
    play::Game game(play::EndlessSetup{}, 2);
    // The noise spoils the bot's aim, which gives the shots without a group that this test depends
    // on.
    play::bot::Bot bot({.noiseDegrees = 4, .seed = 2});
    play::GameEvents events;
    int rowsAfterAShot = 0, checked = 0;
    bool thrown = false;
    for (int f = 0; f < 20000 && !game.Ended(); ++f) {
        play::Input input;
        if (game.Ready()) input = {.throwNow = true, .aim = bot.Choose(game.View())};
        events.clear();
        game.Step(input, events);
        // Set by the first landing, not by the throw, and then kept. It is updated before the rows
        // are added up, so a row that comes in the same step as that landing counts, while the
        // start rows do not.
        thrown = thrown || Count(events, Kind::Attached) > 0;
        if (thrown) rowsAfterAShot += Count(events, Kind::RowAdded);
        const std::vector<play::Field::Node>& nodes = game.field().nodes();
        for (const play::Field::Node& n : nodes) {
            // A negative root means that no delay origin is recorded, so there is no distance to
            // compare.
            if (!n.alive || n.root < 0) continue;
            // The bound is asserted before the root is used as an index, so a stale root ends the
            // test instead of reading past the end of the nodes.
            ASSERT_LT(n.root, static_cast<int>(nodes.size())) << "frame " << f;
            const play::Field::Node& r = nodes[n.root];
            // The delay is the count of columns plus rows between node and origin: a node at (4,
            // -1) with its origin at (2, 0) must hold 2 + 1 = 3. A root left at its old index
            // after a copy would point at another node and usually break this.
            ASSERT_EQ(n.delay, std::abs(r.x - n.x) + std::abs(r.y - n.y))
                << "node (" << n.x << ", " << n.y << ") in frame " << f;
            ++checked;
        }
    }
    // Without these two checks the test could pass on a game in which no row followed a landing or
    // no node had an origin.
    EXPECT_GT(rowsAfterAShot, 3);
    EXPECT_GT(checked, 0);
}

TEST(PlayEndlessRows, AStageIsWonTheStagePointsPastWhereItBegan) {
    constexpr int most = std::numeric_limits<int>::max();
    const struct {
        int start, target;
    } cases[] = {{0, 200000}, {200000, 400000}, {212345, 412345}, {most - 5, most}, {most, most}};
    // The target is the start plus 200000, so 212345 gives 412345. Near the top of the int range
    // the sum would overflow, and the target stops at the largest int instead.
    for (const auto& c : cases)
        EXPECT_EQ(play::endless::StageTarget(c.start), c.target) << "a stage begun at " << c.start;
}

TEST(PlayEndlessRows, EverySixthStageAddsAColourUpToNine) {
    const struct {
        int colours, stage, expected;
    } cases[] = {{4, 2, 4}, {4, 5, 4}, {4, 6, 5}, {5, 12, 6}, {8, 30, 9}, {9, 36, 9}, {4, 1, 4}};
    for (const auto& c : cases) {
        // The stage decides whether a colour is added, and OneColourMore keeps the limit: stage 30
        // takes 8 colours to 9, while stage 36 also adds one but leaves 9 at 9.
        const int colours = play::endless::StageAddsColour(c.stage, GlobalData::LEVELUP_RATE)
                                ? play::endless::OneColourMore(c.colours)
                                : c.colours;
        EXPECT_EQ(colours, c.expected) << c.colours << " colours at stage " << c.stage;
    }
}

}  // namespace
