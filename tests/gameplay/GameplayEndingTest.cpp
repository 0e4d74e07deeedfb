// The puzzle victory with its bonus bubbles, stars and records; the defeat; endless stages.
#include "gameplay/GameplayFixture.h"
#include "level/MadeLevel.h"
#include "persistence/ProgressKeys.h"

using Utilities::PlayerPrefs;

// Brings a game to its end and checks the result, the menus, the stars and the saved records. A
// test chooses the level and mode before loading, then writes the controller's public fields
// (stock, score, queue) to reach the wanted state, and ends the game by announcing the result or
// by real shots. The ending plays out over many frames, so checks made straight after the
// announcement differ from those made after frames have run. The mode, the made level being played
// and the saved progress are static, not part of the scene, and have to be set before the load
// that reads them.
class GameplayEndingTest : public GameplayFixture {
protected:
    void StartPlaying(int level, int shots = 10, BoardTemplate board = {}) {
        SetLevel(level, 5, shots, 100, 200, 300);
        LoadAndPlay(std::move(board));
    }
    // Works on the addresses of the controller's own two fields, so the assignment clears them and
    // not a copy. The bubble is switched off first, since the field is the way to reach it; an
    // empty slot is skipped.
    void EmptyTheQueue() {
        for (engine::Ref<Bubble>* queued : {&ctrl->_loadedBubble, &ctrl->_waitingBubble}) {
            if (*queued) (*queued)->gameObject().SetActive(false);
            *queued = nullptr;
        }
    }
    // Meaningful only as a difference from an earlier count, because the scene holds other bubbles
    // besides the bonus ones.
    int BubblesInScene() {
        return static_cast<int>(engine->ActiveScene().FindObjectsOfType<Bubble>().size());
    }
};

// Stock 3, both queued and one in flight: six bonus bubbles of PR[6][2] = 60 points each.
TEST_F(GameplayEndingTest, AVictoryTurnsUnusedShotsIntoBonusBubblesAndRecordsTheBest) {
    StartPlaying(12);
    engine.ScriptClick(NextFrame(), Screen(0, 1));
    engine.Frames(9);
    ASSERT_EQ(LiveFlying(), 1);
    // Refills the loaded slot while the shot is still in flight. The victory then finds all three
    // sources of bonus bubbles: 3 in stock + 2 queued + 1 flying = 6.
    RunUntilLoaded();
    ctrl->RemainBubbleShoot = 3;
    ctrl->CurrentScore = 150;
    ctrl->AnnounceVictory();
    EXPECT_EQ(ctrl->ResultText(), "won");
    EXPECT_FALSE(menus->PauseButton->interactable);
    EXPECT_EQ(ctrl->RemainBubbleShoot, 6);
    EXPECT_FALSE(ctrl->_loadedBubble);
    EXPECT_TRUE(ctrl->_flyingBubbles.empty());
    EXPECT_EQ(ctrl->txtRemain->text, "6");
    // Stars are not worked out at the announcement, though 150 is already past the first
    // threshold; they wait until the bonus points are in.
    EXPECT_EQ(ctrl->StarsEarned(), 0);

    // Counted after the announcement, which has already taken the queued and flying bubbles, so
    // the difference is the bonus bubbles alone.
    const int before = BubblesInScene();
    // About one second of pause, then six frames for each of the six bubbles: 97 frames until the
    // stock is used up.
    engine.Frames(61 + 6 * 6);
    EXPECT_EQ(Cat(), "state3");
    EXPECT_EQ(ctrl->RemainBubbleShoot, 0);
    EXPECT_EQ(BubblesInScene(), before + 6);

    // Time for the bonus bubbles to burst and pay: 150 + 360 = 510, above the top threshold of
    // 300, hence three stars.
    engine.Frames(130);
    EXPECT_EQ(ctrl->CurrentScore, 150 + 6 * 60);
    EXPECT_EQ(ctrl->StarsEarned(), 3);
    EXPECT_EQ(ctrl->txtWinScore->text, "Score: 510");
    EXPECT_EQ(ctrl->txtWinHighScore->text, "Highscore: 510");
    EXPECT_TRUE(menus->WinMenu->activeSelf());
    EXPECT_EQ(LevelSelectController::NewUnlockedLevel, 13);
    EXPECT_TRUE(LevelSelectController::needUpdateMoveSquirrelIcon);
    // The menu opens before its stars are shown, so they get another second and a half.
    engine.Frames(90);
    for (const auto& star : ctrl->StarDisplay) EXPECT_TRUE(star->activeSelf());

    // What was flushed is what a restart reads.
    PlayerPrefs::Unload();
    EXPECT_EQ(PlayerPrefs::GetInt(ProgressKeys::LevelHighScoreKey(12)), 510);
    EXPECT_EQ(PlayerPrefs::GetInt(ProgressKeys::LevelStarKey(12)), 3);
    EXPECT_TRUE(PlayerPrefs::GetBool(ProgressKeys::LevelUnlockedKey(13)));
}

// Thresholds 100, 200 and 300; nothing left to shoot, so the score stays as it is.
TEST_F(GameplayEndingTest, StarsAndRecordsOfAVictoryWithoutShotsLeft) {
    struct Case {
        int level, score, storedScore, storedStars;
        int stars, recordScore, recordStars, unlocked;
    };
    // A win is worth at least one star, even with 50 points, and a score equal to a threshold
    // reaches it: 200 gives two. Level 15 earns one star but keeps its stored 900 points and three
    // stars, since records only go up. Level 120 unlocks nothing, so the 16 left by the case
    // before must give way to -1.
    const Case cases[] = {
        {12, 50, 0, 0, 1, 50, 1, 13},     {13, 200, 0, 0, 2, 200, 2, 14},  {14, 300, 0, 0, 3, 300, 3, 15},
        {15, 120, 900, 3, 1, 900, 3, 16}, {120, 300, 0, 0, 3, 300, 3, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // Stored before the level starts, so the victory has an older record to compare with.
        if (c.storedScore) {
            PlayerPrefs::SetInt(ProgressKeys::LevelHighScoreKey(c.level), c.storedScore);
            PlayerPrefs::SetInt(ProgressKeys::LevelStarKey(c.level), c.storedStars);
        }
        StartPlaying(c.level);
        ctrl->RemainBubbleShoot = 0;
        // A stock of zero is not enough, because queued bubbles turn into bonus bubbles too and
        // would raise the score.
        EmptyTheQueue();
        ctrl->CurrentScore = c.score;
        ctrl->AnnounceVictory();
        const int before = BubblesInScene();
        engine.Frames(3 * 60 + 5);
        EXPECT_EQ(BubblesInScene(), before) << "no bonus bubble";
        EXPECT_EQ(ctrl->StarsEarned(), c.stars);
        // Drops the values held in memory, so the checks below read what was really saved.
        PlayerPrefs::Unload();
        EXPECT_EQ(PlayerPrefs::GetInt(ProgressKeys::LevelHighScoreKey(c.level)), c.recordScore);
        EXPECT_EQ(PlayerPrefs::GetInt(ProgressKeys::LevelStarKey(c.level)), c.recordStars);
        EXPECT_EQ(LevelSelectController::NewUnlockedLevel, c.unlocked);
        EXPECT_FALSE(PlayerPrefs::HasKey(ProgressKeys::LevelUnlockedKey(121)));
    }
}

// A made level's victory: its own records under its fingerprint, the campaign's untouched.
TEST_F(GameplayEndingTest, AMadeLevelsVictoryKeepsItsOwnRecordsAndUnlocksNothing) {
    MadeLevel made;
    made.grid = IntGrid(1, MapData::LEVEL_FILE_WIDTH);
    made.grid.at(0, 19) = 101;
    made.shots = 20;
    made.starScores[0] = 100;
    made.starScores[1] = 200;
    made.starScores[2] = 300;
    // Clears the static level when the test's scope ends, also on an early return from a failed
    // assertion; otherwise the next test would play the made level. It has to be in place before
    // StartPlaying, which loads the stock.
    struct Playing {
        explicit Playing(const MadeLevel& level) { MadeLevel::playing = level; }
        ~Playing() { MadeLevel::playing.reset(); }
    } playing(made);
    StartPlaying(12);
    EXPECT_EQ(ctrl->RemainBubbleShoot, 18) << "the made level's stock (two are queued), not the campaign's";
    ctrl->RemainBubbleShoot = 0;
    EmptyTheQueue();
    ctrl->CurrentScore = 250;
    ctrl->AnnounceVictory();
    engine.Frames(3 * 60 + 5);
    EXPECT_EQ(ctrl->StarsEarned(), 2);
    PlayerPrefs::Unload();
    EXPECT_EQ(PlayerPrefs::GetInt(ProgressKeys::MadeLevelHighScoreKey(made.Fingerprint())), 250);
    EXPECT_EQ(PlayerPrefs::GetInt(ProgressKeys::MadeLevelStarKey(made.Fingerprint())), 2);
    // The game was started as level 12, so these are the keys a campaign win would have written.
    for (const std::string& key : {ProgressKeys::LevelHighScoreKey(12), ProgressKeys::LevelStarKey(12),
                                   ProgressKeys::LevelUnlockedKey(13)})
        EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
    EXPECT_EQ(LevelSelectController::NewUnlockedLevel, -1);
}

// Level 941: ten colours in a row and two shots; neither makes a group.
TEST_F(GameplayEndingTest, RunningOutOfShotsLosesAndRecordsNothing) {
    StartPlaying(941, 2, [](engine::Scene& s) { return PuzzleBoardPrefab(s); });
    EXPECT_EQ(ctrl->RemainBubbleShoot, 15) << "2 + 15 from level 40 on, 2 of them queued";
    // Leaves just the two queued bubbles to shoot.
    ctrl->RemainBubbleShoot = 0;
    // A reference to the board's live list, not a copy: the size checked at the end includes the
    // shots that stuck, 10 + 2 = 12.
    const std::vector<engine::Ref<Bubble>>& field = *ctrl->_bubbleBoard->getBubbleList();
    // Each start value lies on the far side, so the first bubble compared replaces it and the loop
    // ends with the two ends of the row.
    engine::Vec3 left{9, 0, 0}, right{-9, 0, 0};
    for (const auto& b : field) {
        const engine::Vec3 p = b->transform().position();
        if (p.x < left.x) left = p;
        if (p.x > right.x) right = p;
    }
    ctrl->_loadedBubble->SetBubbleColor(9, false);
    ctrl->_waitingBubble->SetBubbleColor(2, false);
    engine.ScriptClick(NextFrame(), Screen(left.x, left.y));
    engine.Frames(120);
    // Stock is zero, but a bubble is still waiting, so the first miss must not end the game.
    EXPECT_EQ(ctrl->ResultText(), "playing");
    RunUntilLoaded();
    ASSERT_TRUE(ctrl->_loadedBubble);
    engine.ScriptClick(NextFrame(), Screen(right.x, right.y));
    engine.Frames(120);
    EXPECT_EQ(field.size(), 12u);
    EXPECT_EQ(ctrl->ResultText(), "lost");
    EXPECT_EQ(Cat(), "state4");
    // The loss is announced first; its menu follows within these frames.
    engine.Frames(40);
    EXPECT_TRUE(menus->LoseMenu->activeSelf());
    EXPECT_EQ(ctrl->ShotsShown(), 0);
    EXPECT_FALSE(PlayerPrefs::HasKey(ProgressKeys::LevelHighScoreKey(941)));
}

// Level 940 (1 1 1-with-a-squirrel 2 2 2, one squirrel to free), its stock spent but for the
// loaded bubble: that last shot empties the queue, and when it frees the squirrel the level is
// won, not lost.
TEST_F(GameplayEndingTest, TheLastShotOfTheStockWinsWhenItFreesTheLastSquirrel) {
    SetLevel(940, 1, 1, 100, 200, 300);
    LoadAndPlay([](engine::Scene& s) { return PuzzleBoardPrefab(s); });
    // Empties everything but the loaded bubble. The counter then shows 1, as it includes what is
    // queued and not just the stock.
    ctrl->RemainBubbleShoot = 0;
    ctrl->_waitingBubble->gameObject().SetActive(false);
    ctrl->_waitingBubble = nullptr;
    engine.Frames(1);
    ASSERT_EQ(ctrl->ShotsShown(), 1);
    // Where the squirrel's bubble hangs, to be used as the target of the shot.
    engine::Vec3 ring;
    for (const auto& b : *ctrl->_bubbleBoard->getBubbleList())
        if (b->special == 1) ring = b->transform().position();
    // The same colour as the group that holds the squirrel, so the hit bursts it.
    ctrl->_loadedBubble->SetBubbleColor(1, false);
    engine.ScriptClick(NextFrame(), Screen(ring.x, ring.y));
    // Ends on the frame the game is decided, with 200 frames as the bound, so the result is read
    // before anything later could change it.
    for (int frame = 0; frame < 200 && !ctrl->gameEnded; ++frame) engine.Frames(1);
    EXPECT_EQ(ctrl->ResultText(), "won");
    EXPECT_EQ(ctrl->CurrentSquirrel, 1);
    EXPECT_TRUE(ctrl->_bubbleBoard->getBubbleList()->empty());
    // Four more seconds with an empty queue: running out of shots must not turn the win into a
    // defeat afterwards.
    engine.Frames(4 * 60);
    EXPECT_EQ(ctrl->ResultText(), "won");
    EXPECT_TRUE(menus->WinMenu->activeSelf());
    EXPECT_FALSE(menus->LoseMenu->activeSelf());
    EXPECT_EQ(PlayerPrefs::GetInt(ProgressKeys::LevelStarKey(940)), 1);
}

TEST_F(GameplayEndingTest, AnEndlessStageRecordsTheHighScoreAndTheNextStageRaisesTheTarget) {
    GlobalData::gameMode = GlobalData::GameMode::ENDLESS_MODE;
    GlobalData::SetCurrentLevel(5);
    fakeRows = 0;
    Load();
    ASSERT_TRUE(RunUntilPlaying());
    RunUntilLoaded();
    ctrl->CurrentScore = 230000;
    ctrl->needUpdateStar = true;  // as points do
    ctrl->UpdateHUD();
    const int before = BubblesInScene();
    ctrl->AnnounceVictory();
    EXPECT_TRUE(ctrl->gamePaused);
    EXPECT_EQ(PlayerPrefs::GetInt(ProgressKeys::ENDLESS_HIGH_SCORE), 230000);
    EXPECT_EQ(ctrl->txtEndlessWinScore->text, "230000");
    // In endless mode the ten bonus bubbles are all there after about a second, and they do not
    // come from the queue, which is still loaded further down.
    engine.Frames(62);
    EXPECT_EQ(BubblesInScene(), before + 10);
    engine.Frames(2 * 60 + 5);
    EXPECT_TRUE(menus->EndlessWinMenu->activeSelf());
    EXPECT_TRUE(ctrl->_loadedBubble) << "the queue waits for the next stage";

    ctrl->CurrentScore = 260000;  // bursts still under way pay after the stage
    ctrl->ContinuePlayEndless();
    EXPECT_EQ(ctrl->ResultText(), "playing");
    // The new target builds on the 230000 held at the victory, not on the 260000 the score has
    // reached by now.
    EXPECT_EQ(ctrl->EndlessTargetScore, 230000 + 200000);
    EXPECT_EQ(ctrl->Starbar->fillAmount, 1) << "the first stage filled the bar";
    // The flag makes UpdateHUD work out the bar again. Progress is counted from the stage's start:
    // (260000 - 230000) / 200000 = 0.15. The bar gets a second of frames to move there.
    ctrl->needUpdateStar = true;
    ctrl->UpdateHUD();
    engine.Frames(60);
    EXPECT_NEAR(ctrl->Starbar->fillAmount, 0.15f, 0.01f) << "the bar shows the new stage's progress";
    EXPECT_EQ(GlobalData::GetCurrentLevel(), 6);
    EXPECT_EQ(ctrl->txtLevelLabels[0]->text, "Level : 6");
    EXPECT_EQ(fake->colourSteps, 1);
    EXPECT_TRUE(menus->PauseButton->interactable);

    ctrl->AnnounceDefeated();
    EXPECT_EQ(fake->drops, 1);
    engine.Frames(100);
    EXPECT_TRUE(menus->LoseMenu->activeSelf());
    // The defeat leaves the record of the stage victory as it was, although the score stood at
    // 260000 when the second stage began.
    EXPECT_EQ(PlayerPrefs::GetInt(ProgressKeys::ENDLESS_HIGH_SCORE), 230000);
}
