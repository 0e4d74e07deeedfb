// The endless board in the game scene as the game builds it, through the real frame loop:
// loading, the generated rows and their specials, the colours by stage, the drift with its
// danger timer, the wildcard rainbow, the combo cap, the unlimited column, the roots of the
// newest row, and the stage's end with its record.
#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "board/BubbleBoardEndless.h"
#include "bubble/Bubble.h"
#include "bubble/BubbleKind.h"
#include "bubble/BubbleTemplates.h"
#include "gameplay/GameplayController.h"
#include "persistence/PlayerPrefs.h"
#include "persistence/ProgressKeys.h"
#include "platform/core/GameObject.h"
#include "platform/render/TextMesh.h"
#include "scenes/DangerWarning.h"
#include "scenes/GameSceneController.h"
#include "scenes/SceneFixture.h"

using engine::Ref;
using engine::Vec3;
using Utilities::PlayerPrefs;

namespace {

constexpr float R = BoardGeometry::R;
constexpr int kDangerFrames = 600;  // ten seconds of 1/60 s frames
// A rate no draw of a test ever hits.
constexpr int kNever = 1 << 30;

class BubbleBoardEndlessTest : public SceneFixture {
protected:
    GameplayController& Ctrl() { return *GameplayController::instance; }
    BubbleBoardEndless& Board() { return *dynamic_cast<BubbleBoardEndless*>(Ctrl()._bubbleBoard.Get()); }

    void LoadEndless() {
        GlobalData::gameMode = GlobalData::GameMode::ENDLESS_MODE;
        GlobalData::SetCurrentLevel(1);
        engine->LoadScene("GameScene");
        engine.Frames(1);
        ASSERT_NE(dynamic_cast<BubbleBoardEndless*>(Ctrl()._bubbleBoard.Get()), nullptr);
    }

    void StartEndless() {
        LoadEndless();
        for (int i = 0; i < 200 && !Ctrl().gameStarted; ++i) engine.Frames(1);
        ASSERT_TRUE(Ctrl().gameStarted);
    }

    /// Moves the board so that its lowest bubble stands at height y.
    void PutLowestAt(float y) {
        float lowest = 100;
        for (const Ref<Bubble>& b : Board()._bubbleList)
            if (b) lowest = std::min(lowest, b->transform().position().y);
        const Vec3 at = Board().transform().position();
        Board().transform().SetPosition({at.x, at.y + y - lowest, at.z});
    }

    float BoardY() { return Board().transform().position().y; }

    /// Empties the field so that a test can lay out its own, hanging from row 9 (the newest).
    void ClearField() {
        // A copy: each bubble takes itself off the board's list as it goes.
        const std::vector<Ref<Bubble>> field = Board()._bubbleList;
        for (const Ref<Bubble>& b : field)
            if (b) engine->ActiveScene().DestroyImmediate(b->gameObject());
        Board()._bubbleList.clear();
    }

    Ref<Bubble> Place(int x, int y, int code) { return Board().CreateBubbleAt(x, y, code); }

    /// A full top row of one colour: the root row the field hangs from.
    void RootRow(int colour) {
        for (int x = 0; x < 10; ++x) Place(x, Board()._currentRowCount - 1, colour);
    }

    /// A thrown bubble of a kind arriving at cell (x, y), attached by the board as a flight would be.
    Ref<Bubble> Throw(int x, int y, int code) {
        Ref<Bubble> b = engine->ActiveScene().Instantiate(BubblePrefab);
        b->SetBubbleColor(code, false);
        const Vec3 local = BoardGeometry::CellCentre({x, y}, Board().mapData.isStartWithLeft);
        b->transform().SetPosition(Board().transform().TransformPoint(local));
        Ctrl()._flyingBubbles.push_back(b);
        Board().AddFlyingBubble(b);
        return b;
    }

    bool OnBoard(const Ref<Bubble>& b) {
        const auto& list = Board()._bubbleList;
        return b && std::find(list.begin(), list.end(), b) != list.end();
    }

    GameSceneController& Menus() {
        return *engine->ActiveScene().FindObjectOfType<GameSceneController>(true);
    }

    std::string SaveFileText() { return data.Read("PlayerPrefs.txt").value_or(""); }
};

TEST_F(BubbleBoardEndlessTest, LoadsTenPlainRowsOfFourColoursOneRowAFrame) {
    LoadEndless();
    BubbleBoardEndless& board = Board();
    EXPECT_FLOAT_EQ(board.transform().position().y, BubbleBoardEndless::START_HEIGHT);
    EXPECT_FLOAT_EQ(board.transform().position().x, GameplayController::LeftWall + R / 2);
    // One row a frame from the board's first frame; loaded with the tenth.
    EXPECT_EQ(board._currentRowCount, 0);
    for (int row = 1; row <= 10; ++row) {
        engine.Frames(1);
        EXPECT_EQ(board._currentRowCount, row);
        EXPECT_EQ(board.isDoneLoading(), row == 10);
    }
    ASSERT_EQ(board._bubbleList.size(), 100u);
    std::set<int> colours;
    for (const Ref<Bubble>& b : board._bubbleList) {
        EXPECT_EQ(b->special, 0);
        EXPECT_FALSE(b->ShowsChangingPart());
        colours.insert(b->ID);
    }
    EXPECT_EQ(colours, (std::set<int>{1, 2, 3, 4}));
    // Row 0 at height 3 is shifted half a bubble to the right; row 9 sits at 3 + 9R.
    const Ref<Bubble> corner = board.GetBubbleAtGrid(0, 0);
    EXPECT_NEAR(corner->transform().position().x, GameplayController::LeftWall + R, 1e-5);
    EXPECT_NEAR(board.GetBubbleAtGrid(0, 9)->transform().position().y, 3 + 9 * R, 1e-5);
}

// After loading, each generated cell draws the specials in their order; the first hit decides.
TEST_F(BubbleBoardEndlessTest, RowsAfterLoadingDrawTheSpecialsInTheirOrder) {
    struct Case {
        int thunder, plasma, changing, iron, squirrel;
        const char* expect;
    };
    const Case cases[] = {
        {1, 1, 1, 1, 1, "thunder"},
        {kNever, 1, 1, 1, 1, "plasma"},
        {kNever, kNever, 1, 1, 1, "changing"},
        {kNever, kNever, kNever, 1, 1, "iron"},
        {kNever, kNever, kNever, kNever, 1, "squirrel"},
        {kNever, kNever, kNever, kNever, kNever, "plain"},
    };
    StartEndless();
    for (const Case& c : cases) {
        BubbleBoardEndless& board = Board();
        board.THUNDER_RATE = c.thunder;
        board.PLASMA_RATE = c.plasma;
        board.CHANGING_RATE = c.changing;
        board.IRON_RATE = c.iron;
        board.SQUIRREL_RATE = c.squirrel;
        const int row = board._currentRowCount;
        board.CreateBubbleRow();
        for (int x = 0; x < 10; ++x) {
            const Ref<Bubble> b = board.GetBubbleAtGrid(x, row);
            ASSERT_TRUE(b);
            const std::string expect = c.expect;
            const bool colour = b->ID >= 1 && b->ID <= 4;
            bool ok = false;
            if (expect == "thunder") ok = b->ID == BubbleKind::THUNDER;
            if (expect == "plasma") ok = b->ID == BubbleKind::PLASMA;
            if (expect == "iron") ok = b->ID == BubbleKind::IRON;
            if (expect == "changing") ok = b->ShowsChangingPart() && colour;
            if (expect == "squirrel") ok = b->special == BubbleKind::SQUIRREL && colour;
            if (expect == "plain") ok = b->special == 0 && colour && !b->ShowsChangingPart();
            EXPECT_TRUE(ok) << expect << ": ID " << b->ID << ", special " << b->special;
        }
    }
    // The loading rows draw none of them, whatever the rates.
    EXPECT_EQ(Board().GetBubbleAtGrid(0, 9)->special, 0);
}

TEST_F(BubbleBoardEndlessTest, AColourJoinsAtStagesSixTwelveEighteenTwentyFourAndThirtyAndNeverTheTenth) {
    StartEndless();
    for (int stage = 2; stage <= 40; ++stage) {
        Ctrl().ContinuePlayEndless();
        ASSERT_EQ(GlobalData::GetCurrentLevel(), stage);
        EXPECT_EQ(Board().bubbleTypes, std::min(4 + stage / 6, 9)) << "stage " << stage;
    }
    std::set<int> colours;
    for (int r = 0; r < 30; ++r) {
        const int row = Board()._currentRowCount;
        Board().CreateBubbleRow();
        for (int x = 0; x < 10; ++x) colours.insert(Board().GetBubbleAtGrid(x, row)->ID);
    }
    EXPECT_TRUE(colours.count(9));
    EXPECT_FALSE(colours.count(10));
}

// The drift: 0.005 a frame at height 1 and above, 0.001 below, none in danger; a field above
// height 3 is pulled down by 0.02 a frame for 0.2 s.
TEST_F(BubbleBoardEndlessTest, TheFieldCreepsFastAboveHeightOneSlowBelowAndIsPulledDownAboveThree) {
    StartEndless();
    struct Case {
        float lowest;
        float firstStep;
    };
    for (const Case c : {Case{1.2f, -0.005f}, Case{1.01f, -0.005f}, Case{0.98f, -0.001f},
                         Case{-0.9f, -0.001f}, Case{-1.2f, 0.0f}}) {
        engine.Frames(1);
        PutLowestAt(c.lowest);
        const float before = BoardY();
        engine.Frames(1);
        EXPECT_NEAR(BoardY() - before, c.firstStep, 1e-5) << "lowest at " << c.lowest;
        Board().onWarning = false;
        Board().dangerTimer = BubbleBoardEndless::DANGER_TIME;
    }

    PutLowestAt(3.5f);
    float before = BoardY();
    engine.Frames(1);
    EXPECT_NEAR(BoardY() - before, -0.005f, 1e-5) << "the frame that starts the pull-down creeps";
    EXPECT_FLOAT_EQ(Board().pullDownTime, BubbleBoardEndless::PULL_DOWN_TIME);
    before = BoardY();
    engine.Frames(12);  // 0.2 s
    EXPECT_NEAR(BoardY() - before, -12 * 0.02f, 1e-4);
    EXPECT_LT(std::abs(Board().pullDownTime), 0.01f) << "the pull-down has run out";
}

// As the field comes down, each new row is made on top while the top row is still at the
// screen's edge, so the new one starts out wholly above the screen and slides in, one pitch
// above the last: no gap, and nothing pops in where the player can see it.
TEST_F(BubbleBoardEndlessTest, NewRowsAreMadeAboveTheScreenOnePitchOverTheTopRow) {
    StartEndless();
    PutLowestAt(0.3f);  // the top row just above the screen's top: rows come as the field creeps
    int made = 0;
    for (int frame = 0; frame < 600; ++frame) {
        const int before = Board()._currentRowCount;
        engine.Frames(1);
        if (Board()._currentRowCount == before) continue;
        ++made;
        const Ref<Bubble> fresh = Board().GetBubbleAtGrid(0, before);
        const Ref<Bubble> below = Board().GetBubbleAtGrid(1, before - 1);
        ASSERT_TRUE(fresh && below);
        EXPECT_GT(fresh->transform().position().y - R / 2, PlayField::TopWall) << "row " << before;
        EXPECT_NEAR(fresh->transform().position().y - below->transform().position().y, R, 1e-4);
    }
    EXPECT_GE(made, 2);
}

TEST_F(BubbleBoardEndlessTest, TenSecondsBelowTheLineLoseAndOneFrameBackAboveResetsTheTimer) {
    StartEndless();
    PutLowestAt(-1.2f);
    engine.Frames(290);
    EXPECT_TRUE(Board().onWarning);
    EXPECT_NEAR(Board().dangerTimer, 10 - 290 / 60.0f, 0.01f);
    // The player sees it: the line's countdown shows the seconds left.
    auto* warning = Ctrl().SplitBar->GetComponent<DangerWarning>();
    ASSERT_NE(warning, nullptr);
    EXPECT_TRUE(warning->warning());
    EXPECT_EQ(warning->countdown->text, "Danger! 6");

    PutLowestAt(-0.99f);  // a burst lifts it back for one frame
    engine.Frames(1);
    EXPECT_FALSE(Board().onWarning);
    EXPECT_FLOAT_EQ(Board().dangerTimer, BubbleBoardEndless::DANGER_TIME);

    PutLowestAt(-1.2f);
    engine.Frames(kDangerFrames - 5);
    EXPECT_FALSE(Ctrl().gameEnded) << "a fresh ten seconds";
    engine.Frames(10);
    EXPECT_TRUE(Ctrl().gameEnded);
    EXPECT_EQ(Ctrl().ResultText(), "lost");

    // The defeat drops the field and writes nothing.
    engine.Frames(150);
    EXPECT_TRUE(Board()._bubbleList.empty());
    EXPECT_TRUE(Menus().LoseMenu->activeSelf());
    EXPECT_FALSE(PlayerPrefs::HasKey(ProgressKeys::ENDLESS_HIGH_SCORE));
    EXPECT_EQ(SaveFileText().find("EndlessHighScore"), std::string::npos);
}

TEST_F(BubbleBoardEndlessTest, ARainbowJoinsAPairAndBurstsWithItOrTakesTheLastNeighboursColour) {
    StartEndless();
    // Row 7 is unshifted: (4, 7) hangs from (3, 8) and (4, 8).
    {
        ClearField();
        RootRow(3);
        const Ref<Bubble> a = Place(3, 8, 1), b = Place(4, 8, 1);
        const Ref<Bubble> shot = Throw(4, 7, BubbleKind::RAINBOW);
        engine.Frames(1);
        EXPECT_EQ(shot->ID, 1) << "it takes the pair's colour";
        EXPECT_TRUE(OnBoard(shot) && OnBoard(a) && OnBoard(b)) << "and bursts on the next frame";
        engine.Frames(1);
        EXPECT_FALSE(OnBoard(shot) || OnBoard(a) || OnBoard(b));
        EXPECT_EQ(Ctrl().ComboCount, 1);
    }
    {
        ClearField();
        RootRow(3);
        const Ref<Bubble> red = Place(3, 8, 1), green = Place(4, 8, 2);
        const Ref<Bubble> shot = Throw(4, 7, BubbleKind::RAINBOW);
        engine.Frames(2);
        EXPECT_EQ(shot->ID, 2) << "the last colour neighbour in its links";
        EXPECT_TRUE(OnBoard(shot) && OnBoard(red) && OnBoard(green));
        EXPECT_FALSE(Board()._lastFlyingBubble);
    }
}

TEST_F(BubbleBoardEndlessTest, AColourGroupRaisesTheComboUpToFifteen) {
    StartEndless();
    for (auto [before, after] : {std::pair{14, 15}, std::pair{15, 15}}) {
        ClearField();
        RootRow(3);
        Place(3, 8, 1);
        Place(4, 8, 1);
        Ctrl().ComboCount = before;
        Throw(4, 7, 1);
        engine.Frames(1);
        EXPECT_EQ(Ctrl().ComboCount, after);
    }
}

// No limits on the cell: a column beyond 9 stands (the puzzle board would make it 9), and the
// rows below hang from the newest row, not from row 0.
TEST_F(BubbleBoardEndlessTest, TheCellIsUnlimitedAndTheFieldHangsFromTheNewestRow) {
    StartEndless();
    ClearField();
    RootRow(3);
    const Ref<Bubble> wide = Throw(10, 9, 2);
    EXPECT_EQ(wide->_positionX, 10);

    // Row 0 holds a bubble that nothing links to the top row; a burst elsewhere lets it fall.
    const Ref<Bubble> oldest = Place(5, 0, 4);
    const Ref<Bubble> held = Place(5, 8, 4);
    Place(1, 8, 1);
    Place(2, 8, 1);
    Throw(1, 7, 1);
    engine.Frames(2);
    EXPECT_FALSE(OnBoard(oldest)) << "row 0 holds nothing up in endless mode";
    EXPECT_TRUE(OnBoard(held));
    EXPECT_TRUE(OnBoard(wide));
}

// A shot that slips through a gap in the top row sticks in that gap instead of flying on for
// ever; nothing is attached above the top row, where the next row will be generated.
TEST_F(BubbleBoardEndlessTest, AShotAboveTheTopRowSticksInTheTopRowsGap) {
    StartEndless();
    ClearField();
    RootRow(3);
    const int top = Board()._currentRowCount - 1;
    engine->ActiveScene().DestroyImmediate(Board().GetBubbleAtGrid(4, top)->gameObject());
    std::erase_if(Board()._bubbleList, [](const Ref<Bubble>& b) { return !b; });
    Ref<Bubble> shot = engine->ActiveScene().Instantiate(BubblePrefab);
    shot->SetBubbleColor(2, false);
    const Vec3 gap = BoardGeometry::CellCentre({4, top}, false);
    shot->transform().SetPosition(Board().transform().TransformPoint(gap + Vec3{0, 0.3f, 0}));
    shot->velocity = {0, 0.2f};
    Ctrl()._flyingBubbles.push_back(shot);
    engine.Frames(1);
    EXPECT_TRUE(OnBoard(shot));
    EXPECT_TRUE(Ctrl()._flyingBubbles.empty());
    EXPECT_EQ(shot->_positionX, 4);
    EXPECT_EQ(shot->_positionY, top);
}

// The next target is the score at the stage's end plus 200000; the record is on disk at once.
TEST_F(BubbleBoardEndlessTest, AStageWonFlushesTheRecordAndTheNextTargetCountsFromTheStagesEnd) {
    StartEndless();
    Ctrl().CurrentScore = 230000;
    Board().needUpdateBoard = true;
    engine.Frames(1);
    EXPECT_TRUE(Ctrl().gameEnded && Ctrl().gamePaused);
    EXPECT_EQ(Ctrl().EndlessLastScore, 230000);
    EXPECT_NE(SaveFileText().find("EndlessHighScore"), std::string::npos);
    PlayerPrefs::Unload();  // as after a restart
    EXPECT_EQ(PlayerPrefs::GetInt(ProgressKeys::ENDLESS_HIGH_SCORE), 230000);

    const float y = BoardY();
    engine.Frames(60);
    EXPECT_FLOAT_EQ(BoardY(), y) << "the field waits while the stage menu is up";
    Ctrl().GiveBubblePoint(10);  // a late fall lands
    engine.Frames(120);
    ASSERT_TRUE(Menus().EndlessWinMenu->activeSelf());
    Menus().NextLevel();
    EXPECT_EQ(Ctrl().EndlessTargetScore, 430000);
    EXPECT_EQ(GlobalData::GetCurrentLevel(), 2);
    EXPECT_FALSE(Ctrl().gameEnded || Ctrl().gamePaused);
    engine.Frames(1);
    EXPECT_LT(BoardY(), y) << "and drifts again";
}

}  // namespace
