// Points and combos, the reward shot, the burst and fall lists, squirrels and the star bar.
#include <limits>

#include "gameplay/GameplayFixture.h"

// Checks how the controller turns combos, falls and bursts into points and shows the progress on
// screen. Most tests run on the fake board and call the controller's scoring methods directly,
// comparing the score before and after; effects spread over time, such as the kill and drop lists
// or the star bar, need frames to run in between. The last test plays a real shot on the puzzle
// board to tie the squirrel count to the victory.
class GameplayScoringTest : public GameplayFixture {
protected:
    void StartPlaying(int level = 12, int squirrels = 5, BoardTemplate board = {}) {
        SetLevel(level, squirrels, 10, 1000, 2000, 3000);
        LoadAndPlay(std::move(board));
    }
    // A marker counts as lit when its first child is active.
    bool Lit(int i) { return ctrl->StarTargetFlags[i]->transform().GetChild(0)->gameObject().activeSelf(); }
};

// The score rules of the fixture: PR[r][1] = 100 r, PR[r][2] = 10 r.
TEST_F(GameplayScoringTest, ComboAndFallRewardsFollowTheTableAndGrowPastItsEnd) {
    StartPlaying();
    struct Case {
        bool drop;
        int count, reward;
    };
    // Up to 14 the table decides: a combo of 14 pays 100 * 14, a fall of 14 pays 14 bubbles * 140.
    // Past it a combo gains 2000 a step, so 20 pays 1400 + 6 * 2000, and a fall of 15 adds 1000 to
    // the reward for 14.
    const Case cases[] = {
        {false, 3, 300},   {false, 14, 1400},    {false, 15, 1400 + 2000},    {false, 20, 1400 + 12000},
        {true, 3, 3 * 30}, {true, 14, 14 * 140}, {true, 15, 14 * 140 + 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.drop ? "fall of " : "combo of ") << c.count);
        // Zero for a fall, so that no combo reward mixes into the difference.
        ctrl->ComboCount = c.drop ? 0 : c.count;
        const int before = ctrl->CurrentScore;
        ctrl->GiveComboReward(c.drop, c.drop ? c.count : 1);
        EXPECT_EQ(ctrl->CurrentScore - before, c.reward);
    }
}

// Table values are read into 0 to 10^8, but points still add up: the score stops at the
// largest int instead of wrapping round to a negative one.
TEST_F(GameplayScoringTest, TheScoreNeverOverflows) {
    StartPlaying();
    // One fall of 14 now pays 14 * 10^8, so the second already passes the largest int, about 2.147
    // * 10^9, and the others must leave the score there.
    GlobalData::PointReward.at(14, GlobalData::POINT_REWARD_FALL_COLUMN) = GlobalData::TABLE_VALUE_MAX;
    ctrl->CurrentScore = std::numeric_limits<int>::max() - 5;
    ctrl->GiveBubblePoint(10);
    EXPECT_EQ(ctrl->CurrentScore, std::numeric_limits<int>::max());
    ctrl->CurrentScore = 0;
    for (int i = 0; i < 30; ++i) ctrl->GiveComboReward(true, 14);
    EXPECT_EQ(ctrl->CurrentScore, std::numeric_limits<int>::max());
    EXPECT_EQ(ctrl->StarsForScore(ctrl->CurrentScore), 3);
}

TEST_F(GameplayScoringTest, EverySixthComboTurnsTheLoadedBubbleIntoARewardShot) {
    StartPlaying();
    const int colour = ctrl->_loadedBubble->ID;
    ctrl->SetComboCount(5);
    EXPECT_EQ(ctrl->_loadedBubble->ID, colour);
    for (int combo : {6, 12, 18}) {
        // Back to a plain colour, or the reward shot of the previous round would satisfy the
        // check.
        ctrl->_loadedBubble->SetBubbleColor(colour, false);
        ctrl->SetComboCount(combo);
        EXPECT_TRUE(ctrl->_loadedBubble->ID == 19 || ctrl->_loadedBubble->ID == 20) << combo;
        EXPECT_EQ(ctrl->ComboCount, combo);
    }
    // Reached while nothing is loaded: no reward shot now, and none later.
    engine.ScriptClick(NextFrame(), Screen(0, 1));
    engine.Frames(8);
    ASSERT_FALSE(ctrl->_loadedBubble);
    ctrl->SetComboCount(24);
    engine.Frames(30);
    ASSERT_TRUE(ctrl->_loadedBubble);
    EXPECT_LE(ctrl->_loadedBubble->ID, 10);
}

TEST_F(GameplayScoringTest, ABubbleIsQueuedToLeaveTheFieldOnce) {
    StartPlaying();
    auto make = [&] { return engine::Ref<Bubble>(LooseBubble()); };
    const engine::Ref<Bubble> a = make(), b = make(), gone = make(), leaving = make();
    ctrl->AddBubbleToKillList(a);
    ctrl->AddBubbleToKillList(a);
    // The list a bubble enters first keeps it: a stays in the kill list, b in the drop list.
    ctrl->AddBubbleToDropList(a);
    ctrl->AddBubbleToDropList(b);
    ctrl->AddBubbleToKillList(b);
    // A reference to a destroyed bubble must be ignored, as must a bubble already marked to leave.
    engine->ActiveScene().DestroyImmediate(gone->gameObject());
    ctrl->AddBubbleToKillList(gone);
    leaving->markedToKill = true;
    ctrl->AddBubbleToDropList(leaving);
    ASSERT_EQ(ctrl->KillList.size(), 1u);
    ASSERT_EQ(ctrl->DropList.size(), 1u);
    EXPECT_TRUE(ctrl->KillList[0] == a);
    EXPECT_TRUE(ctrl->DropList[0] == b);
    EXPECT_TRUE(a->falling);

    // The next frame starts both; each pays 10 points when it is over.
    const int before = ctrl->CurrentScore;
    engine.Frames(1);
    EXPECT_TRUE(ctrl->KillList.empty());
    EXPECT_TRUE(a->markedToKill);
    EXPECT_TRUE(b->markedToKill);
    engine.Frames(150);
    EXPECT_EQ(ctrl->CurrentScore - before, 20);
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
}

TEST_F(GameplayScoringTest, TheStarBarFillsTowardsTheScoreAndLightsOneMarkerAFrame) {
    StartPlaying();
    // A full bar stands for 3450 points, 1.15 times the last threshold, so the first marker sits
    // at 1000 / 3450.
    EXPECT_NEAR(ctrl->starRate[0], 0.2899f, 1e-4f);
    ctrl->GiveBubblePoint(3000);
    int litFrames[3] = {-1, -1, -1};
    // The bar grows by 0.006 a frame and reaches the last marker after about 145 frames, so 200
    // are enough. The first frame in which a marker is lit is kept.
    for (int frame = 0; frame < 200; ++frame) {
        engine.Frames(1);
        for (int i = 0; i < 3; ++i)
            if (litFrames[i] < 0 && Lit(i)) litFrames[i] = frame;
    }
    const float fill = ctrl->Starbar->fillAmount;
    EXPECT_GE(fill, 3000.0f / 3450);
    // The bar may overshoot the score by less than one step.
    EXPECT_LT(fill, 3000.0f / 3450 + 0.006f);
    EXPECT_NEAR(litFrames[0], 0.2899f / 0.006f, 2);
    EXPECT_NEAR(litFrames[1], 0.5797f / 0.006f, 2);
    EXPECT_NEAR(litFrames[2], 0.8696f / 0.006f, 2);
    EXPECT_EQ(ctrl->StarTargetFlags[2]->transform().GetChild(0)->localScale, (engine::Vec3{1, 1, 1}));
    EXPECT_EQ(starEffects, 3);

    ctrl->GiveBubblePoint(5000);
    // 8000 points exceed the full bar; the missing 0.13 takes about 22 frames, and the fill must
    // then stop at 1.
    engine.Frames(40);
    EXPECT_EQ(ctrl->Starbar->fillAmount, 1.0f);
}

TEST_F(GameplayScoringTest, TheHudCountsSquirrelsAndQueuedShots) {
    StartPlaying(12, 5);
    ctrl->IncreaseSquirrel();
    ctrl->IncreaseSquirrel();
    ctrl->CounterPet();
    EXPECT_EQ(ctrl->txtCounter->text, "2/5");
    EXPECT_EQ(fake->drops, 0);
    ctrl->RemainBubbleShoot = 3;
    engine.Frames(1);
    // The 3 in stock plus the 2 queued bubbles.
    EXPECT_EQ(ctrl->txtRemain->text, "5");
    ctrl->GiveBubblePoint(70);
    engine.Frames(1);
    EXPECT_EQ(ctrl->txtScore->text, "70");
}

// Level 940: 1 1 (1 with a squirrel) 2 2 2 in one row; one squirrel to free.
TEST_F(GameplayScoringTest, FreeingTheLastSquirrelDropsTheFieldAndWinsInTheSameFrame) {
    StartPlaying(940, 1, [](engine::Scene& s) { return PuzzleBoardPrefab(s); });
    std::vector<engine::Ref<Bubble>>* field = ctrl->_bubbleBoard->getBubbleList();
    ASSERT_EQ(field->size(), 6u);
    engine::Vec3 ring;
    for (const auto& b : *field)
        if (b->special == 1) ring = b->transform().position();
    ctrl->_loadedBubble->SetBubbleColor(1, false);
    engine.ScriptClick(NextFrame(), Screen(ring.x, ring.y));
    // Goes frame by frame, because a longer jump would hide a victory that came a frame after the
    // squirrel was freed.
    for (int frame = 0; frame < 200 && ctrl->CurrentSquirrel == 0; ++frame) {
        engine.Frames(1);
        EXPECT_EQ(ctrl->gameEnded, ctrl->CurrentSquirrel > 0) << "frame " << frame;
    }
    ASSERT_EQ(ctrl->CurrentSquirrel, 1);
    EXPECT_TRUE(ctrl->gameEnded);
    EXPECT_EQ(ctrl->ResultText(), "won");
    EXPECT_TRUE(field->empty());
}
