// One frame of an endless game with thirty generated rows on the field and three bubbles in
// flight, headless, in the game scene as the game builds it: the endless board's and the
// controller's ticks (the drift, the extent scan, the contact tests, the queue and the aim
// guide), and the whole engine frame around them.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "board/BubbleBoardEndless.h"
#include "bubble/Bubble.h"
#include "bubble/BubbleTemplates.h"
#include "gameplay/ArrowController.h"
#include "gameplay/GameplayController.h"
#include "level/GlobalData.h"
#include "platform/backend/EngineFactory.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/resources/Resources.h"
#include "scenes/GameScene.h"

namespace {

constexpr int kRows = 30;
// The lowest row stands this high: the field creeps at its fast step, well above danger.
constexpr float kLowestRow = 1.5f;
// Every so many frames the field is lifted back, so that it never reaches the bubbles or
// the danger line however long the benchmark runs.
constexpr int kFramesPerLift = 10;

class EndlessGame {
public:
    EndlessGame() {
        engine::Log::SetSink([](std::string_view) {});
        engine::Resources::SetAssetRoot(BUBBLEGROVE_SOURCE_ASSETS);
        data_ = std::filesystem::temp_directory_path() / "bubblegrove-bench-endless";
        std::filesystem::create_directories(data_);
        engine::Device::SetPersistentDataPath(data_);
        GlobalData::ResetForTests();
        GlobalData::gameMode = GlobalData::GameMode::ENDLESS_MODE;
        GlobalData::SetCurrentLevel(1);

        // The game's headless engine and its game scene.
        engine_ = engine::CreateEngine({.headless = true});
        engine_->RegisterScene("GameScene", BuildGameScene);
        engine_->LoadScene("GameScene");
        for (int i = 0; i < 600 && !(controller() && controller()->gameStarted); ++i) engine_->Step();
        board = dynamic_cast<BubbleBoardEndless*>(controller()->_bubbleBoard.Get());
        while (board->_currentRowCount < kRows) board->CreateBubbleRow();
        for (int i = 0; i < 60; ++i) engine_->Step();  // a bubble loaded, the field settled
        Lift();
        LaunchThreeBubbles();
    }

    ~EndlessGame() {
        std::error_code ignored;
        std::filesystem::remove_all(data_, ignored);
    }

    GameplayController* controller() { return GameplayController::instance; }

    void Frame() { engine_->Step(); }
    void Ticks() {
        // The guide shown and asked to update, as while the player drags (the endless board
        // asks for an update every frame).
        controller()->_shootArrow->gameObject().SetActive(true);
        controller()->_displayingArrow = true;
        board->Update();
        controller()->Update();
    }
    void EveryFrame() {
        if (++frames_ % kFramesPerLift == 0) Lift();
    }

    BubbleBoardEndless* board = nullptr;

private:
    void Lift() {
        const engine::Vec3 at = board->transform().position();
        board->transform().SetPosition({at.x, kLowestRow, at.z});
    }

    // Three bubbles sweep from wall to wall just under the field: the board tests each one
    // every frame, but they never come close enough to attach.
    void LaunchThreeBubbles() {
        GameplayController* ctrl = controller();
        const float y = kLowestRow - 0.35f;
        for (int i = 0; i < 3; ++i) {
            engine::Ref<Bubble> b = engine_->ActiveScene().Instantiate(BubblePrefab);
            b->transform().SetPosition({-1.5f + 1.5f * static_cast<float>(i), y, 0});
            b->SetBubbleColor(1 + i, false);
            engine::Ref<GameplayController> owner(ctrl);
            b->SetMotionDelegate([owner](engine::Vec3 p, Bubble& bubble) {
                return owner ? owner->onBubbleMove(p, bubble) : 0;
            });
            b->velocity = {i % 2 ? 0.04f : -0.04f, 0};
            b->isMoving = true;
            ctrl->_flyingBubbles.push_back(b);
        }
    }

    std::unique_ptr<engine::Engine> engine_;
    std::filesystem::path data_;
    long long frames_ = 0;
};

// The board's and the controller's ticks of one frame: the goal is under 60 µs.
void BM_EndlessBoardAndControllerTicks(benchmark::State& state) {
    EndlessGame game;
    for (auto _ : state) {
        game.Ticks();
        game.EveryFrame();
    }
    state.counters["bubbles"] = static_cast<double>(game.board->_bubbleList.size());
    state.counters["flying"] = static_cast<double>(game.controller()->_flyingBubbles.size());
    state.counters["ended"] = game.controller()->gameEnded ? 1 : 0;
}
BENCHMARK(BM_EndlessBoardAndControllerTicks)->Unit(benchmark::kMicrosecond);

// The whole engine frame around them: input, physics, every component, sequences, tweens,
// the display list.
void BM_EndlessEngineFrame(benchmark::State& state) {
    EndlessGame game;
    for (auto _ : state) {
        game.Frame();
        game.EveryFrame();
    }
    state.counters["bubbles"] = static_cast<double>(game.board->_bubbleList.size());
    state.counters["ended"] = game.controller()->gameEnded ? 1 : 0;
}
BENCHMARK(BM_EndlessEngineFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
