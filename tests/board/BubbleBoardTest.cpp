// The puzzle board on a headless scene with the real bubbles and controller: loading,
// attaching shots, matches and drops, the special bubbles, scrolling and the end of a level.
// The board's frame tick is called directly, so the controller's own tick (which would start
// the burst and fall animations and empty its lists) never runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "board/BoardField.h"
#include "board/BoardPrefabs.h"
#include "board/BubbleBoard.h"
#include "bubble/Bubble.h"
#include "bubble/BubbleTemplates.h"
#include "bubble/ObjectManager.h"
#include "gameplay/GameplayController.h"
#include "level/GlobalData.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/resources/Resources.h"
#include "support/HeadlessEngine.h"

namespace {

using engine::Ref;
using engine::Vec3;
using Cell = BoardGeometry::Cell;
using List = std::vector<Ref<Bubble>>;
constexpr float R = BoardGeometry::R;

// Score rules with values that tell the rewards apart: combo c gives 1000 + c, a fall of n
// gives n × (10 + n).
int ComboReward(int c) {
    return 1000 + c;
}
int FallReward(int n) {
    return n * (10 + n);
}

bool HasDuplicates(const List& list) {
    std::set<const Bubble*> seen;
    for (const Ref<Bubble>& b : list)
        if (!seen.insert(b.Get()).second) return true;
    return false;
}

std::vector<Cell> CellsOf(const List& list) {
    std::vector<Cell> cells;
    for (const Ref<Bubble>& b : list) cells.push_back({b->_positionX, b->_positionY});
    return cells;
}

class BubbleBoardTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }

    // A fresh engine, scene, controller and board.
    void Reset(std::uint32_t seed = 1) {
        board_ = nullptr;
        engine_.reset();
        engine_ = std::make_unique<testing_support::HeadlessEngine>(seed);
        GlobalData::ResetForTests();
        for (int r = 0; r < GlobalData::POINT_REWARD_ROWS; ++r) {
            GlobalData::PointReward.at(r, 1) = ComboReward(r);
            GlobalData::PointReward.at(r, 2) = 10 + r;
        }
        engine::Resources::SetAssetRoot(BUBBLEGROVE_FIXTURES);
        (*engine_)->RegisterScene("BoardTest", [](engine::Scene&) {});
        (*engine_)->LoadScene("BoardTest");
        scene_ = &(*engine_)->ActiveScene();
        BuildObjectManager(*scene_);
        engine::GameObject& camera = scene_->CreateObject("MainCamera");
        camera.AddComponent<engine::Camera>();
        camera_ = &camera;
        ctrl_ = &scene_->CreateObject("Gameplay").AddComponent<GameplayController>();
        ctrl_->gameStarted = true;
        ctrl_->RequiredSquirrel = 99;
        ctrl_->_loadedBubble = MakeBubble(1);  // something is left to throw
        board_ = PuzzleBoardPrefab(*scene_).As<BubbleBoard>();
        ctrl_->_bubbleBoard = board_;
    }

    Ref<Bubble> MakeBubble(int code) {
        Ref<Bubble> b = ::BubblePrefab(*scene_);
        b->SetBubbleColor(code, false);
        return b;
    }

    void Load(int level) {
        GlobalData::SetCurrentLevel(level);
        board_->InitBubbleBoard();
        board_->Start();
    }

    // A field built cell by cell, row 0 at height 3.
    void Field(bool startWithLeft, const std::vector<MapData::Entry>& cells) {
        StartOnField(*board_, startWithLeft, cells);
    }

    Vec3 WorldOf(Cell cell) const {
        return board_->transform().TransformPoint(
            BoardGeometry::CellCentre(cell, board_->mapData.isStartWithLeft));
    }

    // A thrown bubble in flight at a world point.
    Ref<Bubble> Throw(int code, Vec3 at, engine::Vec2 velocity = {0, 0.125f}) {
        Ref<Bubble> b = MakeBubble(code);
        b->transform().SetPosition(at);
        b->velocity = velocity;
        b->isMoving = true;
        ctrl_->_flyingBubbles.push_back(b);
        return b;
    }

    // Attaches a shot at a cell's centre and processes it on the next tick.
    Ref<Bubble> Shoot(int code, Cell cell) {
        Ref<Bubble> b = Throw(code, WorldOf(cell));
        board_->AddFlyingBubble(b);
        board_->Update();
        return b;
    }

    Ref<Bubble> At(int x, int y) const { return board_->GetBubbleAtGrid(x, y); }
    bool OnBoard(const Ref<Bubble>& b) const { return BubbleBoardBase::Contains(board_->_bubbleList, b); }

    std::unique_ptr<testing_support::HeadlessEngine> engine_;
    engine::Scene* scene_ = nullptr;
    engine::GameObject* camera_ = nullptr;
    GameplayController* ctrl_ = nullptr;
    Ref<BubbleBoard> board_;
};

// Loading.

TEST_F(BubbleBoardTest, LevelIsPlacedOnTheBottomLimitAndTheCameraAboveIt) {
    struct Case {
        int level;
        int rows;
        float height;
        float camera;
        float lowestRowY;
    };
    const Case cases[] = {
        {920, 12, 4.475f, 8.975f, -0.2f},
        {921, 5, 3.0f, 7.5f, 1.3f},
        {922, 8, 3.0f, 7.5f, 3.0f - 7 * R},
        {923, 9, 3.2f, 7.7f, -0.2f},
    };
    for (const Case& c : cases) {
        Reset();
        Load(c.level);
        ASSERT_EQ(board_->mapData.MapSizeY, c.rows) << c.level;
        const Vec3 at = board_->transform().position();
        EXPECT_NEAR(at.y, c.height, 1e-5f) << c.level;
        EXPECT_NEAR(at.x, BOARD_TEMPLATE_X + BoardGeometry::PuzzleDisplacement(board_->mapData), 1e-6f);
        EXPECT_NEAR(camera_->transform().position().y, c.camera, 1e-5f) << c.level;
        board_->UpdateBoardedBubbles();
        EXPECT_NEAR(board_->lowestBubblePos, c.lowestRowY, 1e-5f) << c.level;
        EXPECT_EQ(board_->lowestBubbleY, 1 - c.rows) << c.level;
    }
}

TEST_F(BubbleBoardTest, LoadingFollowsTheMapOrderAndDrawsRandomCellsFromTheLevelsColours) {
    int twos = 0, fives = 0;
    for (std::uint32_t seed = 1; seed <= 6; ++seed) {
        Reset(seed);
        Load(924);
        const auto& entries = board_->mapData.BubbleData;
        ASSERT_TRUE(board_->isDoneLoading());
        EXPECT_EQ(board_->currentLoadState, static_cast<int>(entries.size()));
        ASSERT_EQ(board_->_bubbleList.size(), entries.size());
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const Bubble& b = *board_->_bubbleList[i];
            EXPECT_EQ(Cell(b._positionX, b._positionY), Cell(entries[i].x, entries[i].y));
            EXPECT_EQ(b.counterID, static_cast<int>(i));
            if (entries[i].kind != 18) continue;
            EXPECT_TRUE(b.ID == 2 || b.ID == 5) << b.ID;
            (b.ID == 2 ? twos : fives) += 1;
        }
    }
    // Three cells of colour 2 to one of colour 5: about three quarters of 96 draws.
    EXPECT_GT(twos, 55);
    EXPECT_GT(fives, 10);
    // Column 0 of a shifted row sits half a pitch right of the board's origin.
    EXPECT_FLOAT_EQ(At(0, -1)->transform().localPosition.x, R / 2);
}

// A level of more bubbles than one loading call makes (9999) loads the rest a call a frame;
// it froze half built. A small batch stands in for a level of ten thousand bubbles.
TEST_F(BubbleBoardTest, ALevelLargerThanOneLoadingCallLoadsOverTheNextFrames) {
    ctrl_->gameStarted = false;
    board_->bubbleCreatePerFrame = 5;
    Load(924);
    const std::size_t entries = board_->mapData.BubbleData.size();
    ASSERT_GT(entries, 5u);
    EXPECT_FALSE(board_->isDoneLoading());
    EXPECT_EQ(board_->_bubbleList.size(), 5u);
    const std::size_t frames = (entries - 1) / 5;
    for (std::size_t i = 0; i < frames; ++i) board_->Update();
    EXPECT_TRUE(board_->isDoneLoading());
    ASSERT_EQ(board_->_bubbleList.size(), entries);
    for (std::size_t i = 0; i < entries; ++i)
        EXPECT_EQ(board_->_bubbleList[i]->counterID, static_cast<int>(i));
}

TEST_F(BubbleBoardTest, BadLevelsOpenWithALogLineAndEnd) {
    struct Case {
        int level;
        const char* log;
        std::size_t bubbles;
    };
    const Case cases[] = {
        {925, "Level 925 has no bubble", 0},
        {926, "Level 926 has random colour cells but no plain colour", 2},
    };
    for (const Case& c : cases) {
        Reset();
        engine::LogCapture log;
        Load(c.level);
        EXPECT_TRUE(log.Contains(c.log)) << c.level;
        EXPECT_TRUE(board_->isDoneLoading());
        EXPECT_EQ(board_->_bubbleList.size(), c.bubbles);
        EXPECT_EQ(board_->isLevelMissing(), c.bubbles == 0) << "the game screen reports an empty level";
        board_->Update();
        // Played anyway, an empty field would be won at once; the other one plays on.
        EXPECT_EQ(ctrl_->ResultText(), c.bubbles == 0 ? "won" : "playing") << c.level;
    }
}

// Geometry on the board.

TEST_F(BubbleBoardTest, RandomColourComesFromColourBubblesOnly) {
    struct Case {
        std::vector<MapData::Entry> cells;
        int want;
    };
    const Case cases[] = {
        {{}, -1},
        {{{0, 0, 13}, {1, 0, 14}, {2, 0, 15}, {3, 0, 17}}, -1},  // specials only: nothing to give
        {{{4, 0, 7}}, 7},
        {{{0, 0, 13}, {1, 0, 13}, {2, 0, 9}}, 9},  // the last bubble is drawn like the others
    };
    for (const Case& c : cases) {
        Reset();
        Field(true, c.cells);
        EXPECT_EQ(board_->GetRandomColor(), c.want);
    }
}

TEST_F(BubbleBoardTest, LinksComeInNeighbourOrderAndAreNotDoubledOnTheNeighbour) {
    Field(true, {{3, -1, 1}, {4, 0, 2}, {5, 0, 3}, {5, -1, 4}, {4, -2, 5}, {5, -2, 6}});
    const Ref<Bubble> b = board_->CreateBubbleAt(4, -1, 7);
    EXPECT_EQ(CellsOf(b->linkedBubbles),
              (std::vector<Cell>{{3, -1}, {4, 0}, {5, 0}, {5, -1}, {4, -2}, {5, -2}}));
    board_->SetBubbleLinks(*b);
    EXPECT_EQ(b->linkedBubbles.size(), 12u);
    EXPECT_EQ(std::count(At(3, -1)->linkedBubbles.begin(), At(3, -1)->linkedBubbles.end(), b), 1);
}

TEST_F(BubbleBoardTest, ContactIsStrictAndSurroundedBubblesAreNeverMet) {
    Field(true, {{4, -2, 1}});
    const Vec3 centre = WorldOf({4, -2});
    EXPECT_FALSE(board_->MeetAnyBubble(centre - Vec3{0, 0.25f, 0}));
    EXPECT_TRUE(board_->MeetAnyBubble(centre - Vec3{0, 0.2499f, 0}));
    for (Cell n : BoardGeometry::NeighbourCells({4, -2}, true)) board_->CreateBubbleAt(n.x, n.y, 2);
    ASSERT_EQ(At(4, -2)->linkedBubbles.size(), 6u);
    EXPECT_FALSE(board_->MeetAnyBubble(centre));
}

// Attaching a shot.

TEST_F(BubbleBoardTest, ShotTakesTheNearestFreeCellOrStepsBackAlongItsPath) {
    struct Case {
        const char* what;
        Vec3 offset;  // from the centre of `near`
        Cell near;
        engine::Vec2 velocity;
        Cell want;
    };
    const Case cases[] = {
        {"free cell", {0.1f, 0.05f, 0}, {6, -1}, {0, 0.125f}, {6, -1}},
        {"above the top row", {0.05f, 0.3f, 0}, {7, 0}, {0, 0.125f}, {7, 0}},
        {"taken: back down a row, the tie to even", {0, 0, 0}, {1, 0}, {0, 0.125f}, {0, -1}},
        {"column 10 is kept at 9", {R, 0, 0}, {9, -2}, {0, 0.125f}, {9, -2}},
        {"column -1 is kept at 0", {-R, 0, 0}, {0, -2}, {0, 0.125f}, {0, -2}},
    };
    for (const Case& c : cases) {
        Reset();
        Field(true, {{0, 0, 3}, {1, 0, 4}});
        const Ref<Bubble> b = Throw(1, WorldOf(c.near) + c.offset, c.velocity);
        board_->AddFlyingBubble(b);
        EXPECT_EQ(Cell(b->_positionX, b->_positionY), c.want) << c.what;
        EXPECT_EQ(board_->_bubbleList.front(), b) << c.what;
        EXPECT_TRUE(ctrl_->_flyingBubbles.empty());
        EXPECT_FALSE(b->isMoving);
        EXPECT_EQ(b->gameObject().tag, "bubble");
        EXPECT_EQ(b->transform().localPosition, BoardGeometry::CellCentre(c.want, true)) << c.what;
        EXPECT_EQ(board_->_lastFlyingBubble, b);
        EXPECT_TRUE(board_->needUpdateBoard);
    }
}

TEST_F(BubbleBoardTest, SteppingBackBouncesOffTheWall) {
    // Row 0 is full; the shot came up and to the right from the left wall, so stepping back
    // runs into the wall and turns.
    std::vector<MapData::Entry> row;
    for (int x = 0; x < 10; ++x) row.push_back({x, 0, 3 + x % 2});
    Field(true, row);
    const Ref<Bubble> b = Throw(1, WorldOf({0, 0}) + Vec3{0.05f, 0.1f, 0}, {0.12f, 0.03f});
    board_->AddFlyingBubble(b);
    EXPECT_EQ(Cell(b->_positionX, b->_positionY), Cell(3, -1));  // straight back it would be (0, -1)
    EXPECT_EQ(b->linkedBubbles.size(), 2u);
}

TEST_F(BubbleBoardTest, OnlyTheFirstTouchingShotAttachesInAFrame) {
    Field(true, {{2, 0, 3}, {6, 0, 4}});
    board_->needUpdateMoving = false;
    const Ref<Bubble> first = Throw(1, WorldOf({2, -1}) + Vec3{0, 0.2f, 0});
    const Ref<Bubble> second = Throw(2, WorldOf({6, -1}) + Vec3{0, 0.2f, 0});
    board_->Update();
    EXPECT_TRUE(OnBoard(first));
    EXPECT_FALSE(OnBoard(second));
    EXPECT_EQ(ctrl_->_flyingBubbles, List{second});
    board_->Update();
    EXPECT_TRUE(OnBoard(second));
}

// Matches and drops.

TEST_F(BubbleBoardTest, ThrowIntoAPairBurstsThreeAndTheClusterBelowFallsWithOneReward) {
    // A blue pair hangs from the top row; a cluster of two hangs only from the pair.
    Field(true, {{0, 0, 3},
                 {1, 0, 4},
                 {2, 0, 3},
                 {3, 0, 4},
                 {4, 0, 3},
                 {5, 0, 4},
                 {2, -1, 2},
                 {3, -1, 2},
                 {3, -2, 5},
                 {3, -3, 6}});
    const Ref<Bubble> left = At(2, -1), right = At(3, -1), hung = At(3, -2), lowest = At(3, -3);
    const Ref<Bubble> shot = Shoot(2, {4, -1});

    EXPECT_EQ(ctrl_->KillList, (List{shot, right, left}));
    EXPECT_EQ(shot->dieDelayCount, 0);
    EXPECT_EQ(right->dieDelayCount, 1);
    EXPECT_EQ(left->dieDelayCount, 2);
    EXPECT_EQ(ctrl_->DropList, (List{hung, lowest}));
    EXPECT_EQ(ctrl_->ComboCount, 1);
    EXPECT_EQ(ctrl_->CurrentScore, ComboReward(1) + FallReward(2));
    EXPECT_EQ(board_->_bubbleList.size(), 6u);
    EXPECT_TRUE(ctrl_->needUpdateBullet);
    EXPECT_TRUE(board_->needUpdateBoard);  // something burst: the next tick looks again
    for (const Ref<Bubble>& b : board_->_bubbleList)
        EXPECT_FALSE(std::count(b->linkedBubbles.begin(), b->linkedBubbles.end(), right));
}

TEST_F(BubbleBoardTest, ShotTouchingOneOfItsColourBurstsNothingAndEndsTheCombo) {
    Field(true, {{0, 0, 3}, {1, 0, 4}, {2, 0, 3}});
    ctrl_->ComboCount = 4;
    Shoot(3, {0, -1});
    EXPECT_TRUE(ctrl_->KillList.empty());
    EXPECT_TRUE(ctrl_->DropList.empty());
    EXPECT_EQ(ctrl_->ComboCount, 0);
    EXPECT_EQ(ctrl_->CurrentScore, 0);
    EXPECT_EQ(board_->_bubbleList.size(), 4u);
}

TEST_F(BubbleBoardTest, IronNeverHoldsTheFieldUpAndAnAnchorAlwaysDoes) {
    Field(true, {{0, 0, 13},
                 {0, -1, 6},  // iron in the top row holds nothing
                 {5, 0, 3},
                 {5, -1, 13},  // iron held through a root stays
                 {7, -3, 15},
                 {7, -4, 6},
                 {6, -4, 5},  // an anchor far below holds its cluster
                 {8, 0, 4},
                 {9, 0, 4}});
    const Ref<Bubble> iron = At(0, 0), underIron = At(0, -1);
    Shoot(4, {8, -1});
    EXPECT_EQ(ctrl_->KillList.size(), 3u);
    EXPECT_EQ(ctrl_->DropList, (List{iron, underIron}));
    EXPECT_EQ(CellsOf(board_->_bubbleList), (std::vector<Cell>{{5, 0}, {5, -1}, {7, -3}, {7, -4}, {6, -4}}));
}

// Special bubbles.

// Rows 0 to −3 of alternating colours 3 and 4 (the shots below are other colours).
std::vector<MapData::Entry> FourRows() {
    std::vector<MapData::Entry> cells;
    for (int y = 0; y >= -3; --y)
        for (int x = 0; x < 10; ++x) cells.push_back({x, y, 3 + (x + y + 8) % 2});
    return cells;
}

TEST_F(BubbleBoardTest, ThunderBurstsItsRowOutwardsAndWhatHungFromItFalls) {
    std::vector<MapData::Entry> cells = FourRows();
    cells[30 + 4].kind = 14;   // thunder at (4, −3)
    cells[30 + 0].kind = 504;  // a frozen bubble first in the row, so no burst neighbour thaws it first
    cells.push_back({0, -4, 7});
    cells.push_back({1, -4, 8});
    Field(true, cells);
    const Ref<Bubble> frozen = At(0, -3);
    const Ref<Bubble> shot = Throw(9, WorldOf({4, -4}));
    board_->AddFlyingBubble(shot);
    ASSERT_EQ(board_->_nextProcessList.size(), 10u);
    board_->Update();

    ASSERT_EQ(ctrl_->KillList.size(), 10u);
    for (const Ref<Bubble>& b : ctrl_->KillList) {
        EXPECT_EQ(b->_positionY, -3);
        EXPECT_EQ(b->dieDelayCount, std::abs(b->_positionX - 4));
    }
    EXPECT_EQ(CellsOf(ctrl_->DropList), (std::vector<Cell>{{4, -4}, {0, -4}, {1, -4}}));
    EXPECT_FALSE(OnBoard(frozen));  // the frozen bubble bursts and leaves the board too
    EXPECT_EQ(board_->_bubbleList.size(), 30u);
    EXPECT_EQ(ctrl_->CurrentScore, FallReward(3));  // the bursting frozen bubble does not fall
}

TEST_F(BubbleBoardTest, PlasmaBurstsEveryBubbleOfTheShotsColourAndThunderNextToItFiresToo) {
    std::vector<MapData::Entry> cells = FourRows();
    cells[30 + 4].kind = 14;  // thunder at (4, −3)
    cells[30 + 5].kind = 17;  // plasma at (5, −3)
    cells[12].kind = 1;       // a red bubble far from anything red, at (2, −1)
    Field(true, cells);
    const Ref<Bubble> lonelyRed = At(2, -1), plasma = At(5, -3);
    const Ref<Bubble> shot = Throw(1, WorldOf({5, -4}));
    board_->AddFlyingBubble(shot);

    const List& queued = board_->_nextProcessList;
    EXPECT_FALSE(HasDuplicates(queued));
    EXPECT_EQ(queued.size(), 12u);  // row −3, the shot and the lonely red bubble
    EXPECT_EQ(shot->dieDelayCount, 1);
    EXPECT_EQ(lonelyRed->dieDelayCount, 2);
    EXPECT_TRUE(BubbleBoardBase::Contains(queued, plasma));
    board_->Update();
    EXPECT_FALSE(HasDuplicates(ctrl_->KillList));
    EXPECT_TRUE(BubbleBoardBase::Contains(ctrl_->KillList, lonelyRed));
    EXPECT_TRUE(BubbleBoardBase::Contains(ctrl_->KillList, plasma));
}

TEST_F(BubbleBoardTest, RainbowBurstsTheGroupsOfTwoAroundItButNotASingleBubble) {
    Field(true, {{0, 0, 3},
                 {1, 0, 4},
                 {2, 0, 3},
                 {3, 0, 4},
                 {4, 0, 3},
                 {5, 0, 4},
                 {3, -1, 2},
                 {3, -2, 2},    // a blue pair on the shot's left
                 {5, -1, 6}});  // a single green bubble on its right
    const Ref<Bubble> green = At(5, -1);
    ctrl_->ComboCount = 2;
    const Ref<Bubble> shot = Shoot(19, {4, -1});
    EXPECT_EQ(CellsOf(ctrl_->KillList), (std::vector<Cell>{{3, -2}, {3, -1}, {4, -1}}));
    EXPECT_TRUE(OnBoard(green));
    EXPECT_EQ(shot->dieDelayCount, 0);
    EXPECT_EQ(ctrl_->ComboCount, 2);
    EXPECT_EQ(ctrl_->CurrentScore, 0);
}

TEST_F(BubbleBoardTest, BombBurstsTwoStepsAndCountsASquirrelOnceEvenWhenThunderQueuedItFirst) {
    for (bool withThunder : {false, true}) {
        Reset();
        // The squirrel ring sits two links from the bomb's cell; the thunder bubble, when
        // there is one, shares its row and touches the bomb.
        std::vector<MapData::Entry> cells;
        for (int x = 0; x < 10; ++x) cells.push_back({x, 0, 3 + x % 2});
        for (int x = 0; x < 10; ++x) cells.push_back({x, -1, 5 + x % 2});
        cells[10 + 3].kind = 301;
        cells[4].kind = 404;  // frozen, in the top row, also two links away
        if (withThunder) cells[10 + 5].kind = 14;
        Field(true, cells);
        const Ref<Bubble> ring = At(3, -1), frozen = At(4, 0);
        const Ref<Bubble> bomb = Shoot(20, {5, -2});

        EXPECT_FALSE(OnBoard(ring)) << withThunder;
        EXPECT_FALSE(OnBoard(frozen)) << withThunder;
        EXPECT_TRUE(BubbleBoardBase::Contains(ctrl_->KillList, frozen));
        EXPECT_EQ(ctrl_->CurrentSquirrel, 1) << withThunder;
        EXPECT_EQ(ctrl_->ComboCount, 1);
        EXPECT_FALSE(HasDuplicates(ctrl_->KillList));
        if (!withThunder) {
            EXPECT_EQ(ctrl_->KillList.front(), bomb);
            for (const Ref<Bubble>& b : ctrl_->KillList)
                EXPECT_EQ(b->dieDelayCount, std::abs(b->_positionX - 5) + std::abs(b->_positionY + 2));
            EXPECT_EQ(ctrl_->CurrentScore, ComboReward(1));
        }
    }
}

TEST_F(BubbleBoardTest, ChangingBubblesRecolourAfterAShotUnlessTheyBurstInIt) {
    Field(true, {{0, 0, 3}, {1, 0, 3002}, {2, 0, 2}, {7, 0, 3004}, {8, 0, 5}, {9, 0, 6}});
    const Ref<Bubble> inGroup = At(1, 0), elsewhere = At(7, 0);
    const Ref<engine::GameObject> groupPart = inGroup->ShowingPart, otherPart = elsewhere->ShowingPart;
    Shoot(2, {1, -1});  // joins the changing bubble (colour 2) and its blue neighbour
    EXPECT_TRUE(BubbleBoardBase::Contains(ctrl_->KillList, inGroup));
    EXPECT_EQ(inGroup->ShowingPart, groupPart);
    EXPECT_EQ(inGroup->ID, 2);
    EXPECT_FALSE(otherPart);  // recoloured: a new part in place of the old one
    EXPECT_EQ(elsewhere->ShowingPart->name, ObjectManager::instance->TheChangingBubble.name);
    EXPECT_TRUE(elsewhere->ID >= 2 && elsewhere->ID <= 6) << elsewhere->ID;  // a colour of the board
}

TEST_F(BubbleBoardTest, FrozenBubbleNeitherJoinsNorCarriesAGroupAndThawsWhenANeighbourBursts) {
    Field(true, {{0, 0, 1}, {1, 0, 204}, {2, 0, 2}, {3, 0, 2}, {4, 0, 3}});
    const Ref<Bubble> frozen = At(1, 0);
    Shoot(2, {0, -1});  // touches only the frozen blue one
    EXPECT_TRUE(ctrl_->KillList.empty());
    EXPECT_TRUE(frozen->isFreezed);
    Shoot(2, {2, -1});  // completes the blue pair next to it
    EXPECT_EQ(ctrl_->KillList.size(), 3u);
    EXPECT_FALSE(frozen->isFreezed);
    EXPECT_TRUE(OnBoard(frozen));
    EXPECT_FALSE(BubbleBoardBase::Contains(ctrl_->KillList, frozen));
}

// Burst delays: each fill measures from the origin of the fill that reached a bubble last, for
// as long as that origin's bubble exists; a bubble that leaves the scene leaves the field.
TEST_F(BubbleBoardTest, DelaysRunFromAFillsOriginWhileItExistsAndAGoneBubbleLeavesTheField) {
    Field(true, {{0, 0, 3}, {1, 0, 4}, {2, 0, 5}, {3, 0, 6}, {4, 0, 7}});
    const Ref<Bubble> a = At(0, 0), b = At(1, 0), c = At(2, 0), d = At(3, 0);
    List near;
    board_->GetConnectedBubble(*a, near, 1, 1);  // b becomes an origin of its own
    EXPECT_EQ(near, List{b});
    EXPECT_EQ(b->rootDelay, b);
    near.clear();
    board_->GetConnectedBubble(*b, near, 1, 1);  // a and c are measured from b
    EXPECT_EQ(c->rootDelay, b);
    EXPECT_EQ(c->dieDelayCount, 1);
    near.clear();
    board_->GetConnectedBubble(*c, near, 1, 1);
    EXPECT_EQ(d->rootDelay, b);
    EXPECT_EQ(d->dieDelayCount, 2);

    scene_->DestroyImmediate(b->gameObject());
    near.clear();
    board_->GetConnectedBubble(*c, near, 1, 1);
    EXPECT_EQ(near, List{d});
    EXPECT_EQ(d->rootDelay, d);  // its origin gone, the fill starts afresh from d
    EXPECT_EQ(d->dieDelayCount, 0);
}

// Scrolling and the end of the level.

TEST_F(BubbleBoardTest, ClearingTheBottomRowGlidesTheFieldDownOneRow) {
    Load(920);
    board_->Update();  // settles: already on the bottom limit
    EXPECT_FALSE(board_->needUpdateMoving);
    Shoot(2, {7, -11});
    int frames = 1;
    while (board_->needUpdateMoving && frames < 100) {
        EXPECT_NEAR(board_->transform().position().y, 4.475f - 0.03f * frames, 1e-4f);
        board_->Update();
        ++frames;
    }
    EXPECT_EQ(frames, 15);
    EXPECT_NEAR(board_->transform().position().y, 4.05f, 1e-5f);
    EXPECT_TRUE(ctrl_->needUpdateArrowPosition);
}

TEST_F(BubbleBoardTest, ScrollTargetFollowsTheLowestRow) {
    struct Case {
        float lowestRow;
        float target;
    };
    const Case cases[] = {{0, 3}, {-7, 3}, {-8, -0.2f + 8 * R}, {-11, 4.475f}};
    for (const Case& c : cases) {
        board_->lowestBubbleY = c.lowestRow;
        board_->transform().SetPosition({0, c.target + 0.02f, 0});
        board_->needUpdateMoving = true;
        board_->UpdateMoving();
        EXPECT_NEAR(board_->transform().position().y, c.target, 1e-5f) << c.lowestRow;
        EXPECT_FALSE(board_->needUpdateMoving);
    }
}

TEST_F(BubbleBoardTest, PauseDoesNotStopAGlideButTheEndOfTheGameDoes) {
    Field(true, {{0, 0, 3}});
    board_->transform().SetPosition({BOARD_TEMPLATE_X, 3.3f, 0});
    board_->needUpdateMoving = true;
    ctrl_->gamePaused = true;
    board_->Update();
    EXPECT_NEAR(board_->transform().position().y, 3.27f, 1e-5f);
    ctrl_->gameEnded = true;
    board_->Update();
    EXPECT_NEAR(board_->transform().position().y, 3.27f, 1e-5f);
}

TEST_F(BubbleBoardTest, LastSquirrelLetsTheFieldFallWithoutBonusAndWinsInTheSameTick) {
    ctrl_->RequiredSquirrel = 1;
    Field(true, {{0, 0, 1}, {1, 0, 101}, {2, 0, 3}, {3, 0, 4}, {3, -1, 5}, {5, 0, 201}});
    Shoot(1, {0, -1});
    EXPECT_EQ(ctrl_->KillList.size(), 3u);
    EXPECT_EQ(CellsOf(ctrl_->DropList), (std::vector<Cell>{{2, 0}, {3, 0}, {3, -1}, {5, 0}}));
    EXPECT_EQ(ctrl_->CurrentSquirrel, 1);  // the ring that fell with the field is not counted
    EXPECT_EQ(ctrl_->CurrentScore, ComboReward(1));
    EXPECT_TRUE(board_->_bubbleList.empty());
    EXPECT_EQ(ctrl_->ResultText(), "won");
}

TEST_F(BubbleBoardTest, EndTestAfterEachProcessedShot) {
    struct Case {
        const char* what;
        std::vector<MapData::Entry> field;
        bool shotsLeft;
        std::string result;
    };
    const Case cases[] = {
        {"last bubbles cleared, squirrels missing", {{0, 0, 1}, {1, 0, 1}}, true, "won"},
        {"nothing left to throw", {{0, 0, 2}, {5, 0, 1}}, false, "lost"},
        {"bubbles and shots left", {{0, 0, 2}, {5, 0, 1}}, true, "playing"},
    };
    for (const Case& c : cases) {
        Reset();
        Field(true, c.field);
        if (!c.shotsLeft) ctrl_->_loadedBubble = nullptr;
        Shoot(1, {0, -1});
        EXPECT_EQ(ctrl_->ResultText(), c.result) << c.what;
        EXPECT_EQ(ctrl_->gameEnded, c.result != "playing") << c.what;
    }
}

TEST_F(BubbleBoardTest, DropEveryThingDropsTheFieldWithoutBonusOrSquirrels) {
    board_->DropEveryThing();
    EXPECT_TRUE(ctrl_->DropList.empty());
    Field(true, {{0, 0, 1}, {1, 0, 301}, {1, -1, 2}});
    const List field = board_->_bubbleList;
    board_->DropEveryThing();
    EXPECT_EQ(ctrl_->DropList, field);
    EXPECT_TRUE(board_->_bubbleList.empty());
    EXPECT_EQ(ctrl_->CurrentSquirrel, 0);
    EXPECT_EQ(ctrl_->CurrentScore, 0);
    board_->DropEveryThing();
    EXPECT_EQ(ctrl_->DropList.size(), 3u);
}

}  // namespace
