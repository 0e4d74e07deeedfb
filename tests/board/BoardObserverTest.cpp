// The puzzle board against its observer alone, with no gameplay controller in the scene: what it
// reads is the observer's state, and everything its step does arrives as reports and handed-over
// bubbles, in the order of the rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "board/BoardField.h"
#include "board/BoardObserver.h"
#include "board/BoardPrefabs.h"
#include "board/BubbleBoard.h"
#include "bubble/Bubble.h"
#include "bubble/BubbleKind.h"
#include "bubble/BubbleTemplates.h"
#include "level/GlobalData.h"
#include "platform/render/Camera.h"
#include "support/HeadlessEngine.h"

namespace {

using engine::Ref;
using engine::Vec3;
using Cell = BoardGeometry::Cell;

// Writes down what the board tells it and changes nothing but its flight list, as the board
// asks when a shot takes a cell.
struct RecordingPlay : BoardObserver {
    play::PlayState state{.gameStarted = true};
    std::vector<Ref<Bubble>> flying;
    bool chance = true;
    std::vector<std::string> log;
    int lowestReports = 0;

    play::PlayState State() const override { return state; }
    const std::vector<Ref<Bubble>>& FlyingBubbles() const override { return flying; }
    bool HasAnyChance() const override { return chance; }

    void Report(const play::Event& event) override {
        namespace ev = play::event;
        if (std::holds_alternative<ev::LowestBubble>(event)) {
            ++lowestReports;
            return;
        }
        if (auto* e = std::get_if<ev::ComboSet>(&event)) log.push_back("combo " + std::to_string(e->count));
        if (std::holds_alternative<ev::ComboBroken>(event)) log.emplace_back("combo broken");
        if (auto* e = std::get_if<ev::Reward>(&event))
            log.push_back(e->drop ? "fall reward " + std::to_string(e->size) : "group reward");
        if (std::holds_alternative<ev::SquirrelFreed>(event)) log.emplace_back("squirrel");
        if (std::holds_alternative<ev::QueueToRecheck>(event)) log.emplace_back("recheck");
        if (std::holds_alternative<ev::FieldMoved>(event)) log.emplace_back("moved");
        if (std::holds_alternative<ev::Won>(event)) log.emplace_back("won");
        if (std::holds_alternative<ev::Lost>(event)) log.emplace_back("lost");
    }

    void HandOver(const BubbleHandoff& handoff) override {
        const Bubble& b = *handoff.bubble;
        const std::string cell = std::to_string(b._positionX) + "," + std::to_string(b._positionY);
        switch (handoff.kind) {
            case BubbleHandoff::Kind::Attached:
                // Handed over as it leaves the flight, before it has a cell.
                log.emplace_back("attached");
                std::erase(flying, handoff.bubble);
                break;
            case BubbleHandoff::Kind::Burst:
                log.push_back("burst " + cell);
                break;
            case BubbleHandoff::Kind::Fall:
                log.push_back("fall " + cell);
                break;
        }
    }

    void GiveBubblePoint(int /*p*/) override {}
    void ReduceShootTrigger(Vec3 /*point*/) override {}
    void CounterPet() override {}
    void ForgetAttachedBubble(Bubble& /*bubble*/) override {}
};

class BoardObserverTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }

    // A fresh engine, scene, observer and board.
    void Reset() {
        engine.reset();
        engine = std::make_unique<testing_support::HeadlessEngine>();
        GlobalData::ResetForTests();
        (*engine)->RegisterScene("ObserverTest", [](engine::Scene&) {});
        (*engine)->LoadScene("ObserverTest");
        engine::Scene& scene = (*engine)->ActiveScene();
        BuildObjectManager(scene);
        scene.CreateObject("MainCamera").AddComponent<engine::Camera>();
        play = &scene.CreateObject("Play").AddComponent<RecordingPlay>();
        board = PuzzleBoardPrefab(scene).As<BubbleBoard>();
    }

    // A field built cell by cell, row 0 at the top limit, and the board started on it.
    void Field(const std::vector<MapData::Entry>& cells) { StartOnField(*board, true, cells); }

    // A shot in flight at a world point.
    Ref<Bubble> Throw(int code, Vec3 at) {
        Ref<Bubble> b = ::BubblePrefab((*engine)->ActiveScene());
        b->SetBubbleColor(code, false);
        b->transform().SetPosition(at);
        b->velocity = {0, 0.125f};
        b->isMoving = true;
        play->flying.push_back(b);
        return b;
    }

    Vec3 WorldOf(Cell cell) const {
        return board->transform().TransformPoint(
            BoardGeometry::CellCentre(cell, board->mapData.isStartWithLeft));
    }

    // A shot attached at a cell's centre and resolved on the next tick.
    void Shoot(int code, Cell cell) {
        board->AddFlyingBubble(Throw(code, WorldOf(cell)));
        board->Update();
    }

    std::unique_ptr<testing_support::HeadlessEngine> engine;
    RecordingPlay* play = nullptr;
    Ref<BubbleBoard> board;
};

TEST_F(BoardObserverTest, TheBoardReportsEachStepInTheOrderOfTheRules) {
    using Log = std::vector<std::string>;
    struct Case {
        const char* what;
        std::vector<MapData::Entry> field;
        int shot;
        Cell at;
        int comboBefore;
        bool chance;
        Log log;
    };
    const int squirrel = BubbleKind::Code(5, BubbleKind::SQUIRREL);
    const Case cases[] = {
        {"a group bursts, the squirrel's cluster below it falls",
         {{0, 0, 3},
          {1, 0, 4},
          {2, 0, 3},
          {3, 0, 4},
          {4, 0, 3},
          {5, 0, 4},
          {2, -1, 2},
          {3, -1, 2},
          {3, -2, squirrel},
          {3, -3, 6}},
         2,
         {4, -1},
         4,
         true,
         {"attached", "combo 5", "group reward", "burst 4,-1", "burst 3,-1", "burst 2,-1", "fall reward 2",
          "squirrel", "fall 3,-2", "fall 3,-3", "recheck", "moved"}},
        {"no group with no shot left",
         {{0, 0, 3}, {1, 0, 4}, {2, 0, 3}},
         3,
         {0, -1},
         2,
         false,
         {"attached", "combo broken", "lost", "moved"}},
        {"the last group clears the field",
         {{0, 0, 2}, {1, 0, 2}},
         2,
         {2, 0},
         0,
         false,
         {"attached", "combo 1", "group reward", "burst 2,0", "burst 1,0", "burst 0,0", "recheck", "won",
          "moved"}},
    };
    for (const Case& c : cases) {
        Reset();
        Field(c.field);
        play->state.ComboCount = c.comboBefore;
        play->chance = c.chance;
        Shoot(c.shot, c.at);
        EXPECT_EQ(play->log, c.log) << c.what;
        EXPECT_TRUE(play->flying.empty()) << c.what;
        EXPECT_GT(play->lowestReports, 0) << c.what;
        EXPECT_EQ(play->state.ComboCount, c.comboBefore)
            << c.what << ": the board never writes the play's state";
    }
}

// The puzzle board tests thrown bubbles against the field once play has begun, through the
// pause menu (a moving field finishes its glide), and no longer once the level has ended.
TEST_F(BoardObserverTest, TheBoardStepsOnlyWhilePlayHasBegunAndNotEnded) {
    struct Case {
        const char* what;
        play::PlayState state;
        bool steps;
    };
    const Case cases[] = {
        {"before play begins", {}, false},
        {"playing", {.gameStarted = true}, true},
        {"paused", {.gameStarted = true, .gamePaused = true}, true},
        {"ended", {.gameStarted = true, .gameEnded = true}, false},
    };
    for (const Case& c : cases) {
        Reset();
        Field({{0, 0, 3}, {1, 0, 4}});
        play->state = c.state;
        // Above the top row: the next step sticks it there.
        Throw(3, WorldOf({2, 0}) + Vec3{0, 0.1f, 0});
        board->Update();
        EXPECT_EQ(play->log, c.steps ? std::vector<std::string>{"attached"} : std::vector<std::string>{})
            << c.what;
        EXPECT_EQ(play->flying.empty(), c.steps) << c.what;
        EXPECT_EQ(play->lowestReports > 0, c.steps) << c.what;
    }
}

}  // namespace
