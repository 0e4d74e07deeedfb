// One frame of a running level on a full twelve-row field with three bubbles in flight,
// headless: the board's and the controller's ticks, one aim-guide update, and the whole
// engine frame around them.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "board/IBubbleBoard.h"
#include "bubble/Bubble.h"
#include "bubble/BubbleTemplates.h"
#include "gameplay/ArrowController.h"
#include "gameplay/GameplayController.h"
#include "level/GlobalData.h"
#include "platform/backend/EngineFactory.h"
#include "platform/engine/Engine.h"
#include "platform/resources/Resources.h"
#include "scenes/GameScene.h"

namespace {

constexpr int kLevel = 942;

// Twelve full rows in colour stripes, so no shot of the benchmark makes a group.
std::filesystem::path WriteLevel() {
    const std::filesystem::path root = std::filesystem::temp_directory_path() / "bubblegrove-bench-gameplay";
    std::filesystem::create_directories(root / "MapData");
    std::ofstream out(root / "MapData" / ("config_level_data_" + std::to_string(kLevel) + ".txt"));
    for (int r = 0; r < 12; ++r) {
        for (int c = 0; c < 21; ++c) {
            const bool used = (c % 2 == 0) == (r % 2 == 0);
            out << (c ? "\t" : "") << (used ? 1 + (c / 2 + r) % 6 : 0);
        }
        out << "\n";
    }
    return root;
}

class RunningLevel {
public:
    RunningLevel() {
        engine::Resources::SetAssetRoot(WriteLevel());
        GlobalData::ResetForTests();
        GlobalData::DataLoaded = true;
        GlobalData::SetCurrentLevel(kLevel);
        GlobalData::LevelRequire[kLevel] = 99;
        GlobalData::StarTarget[kLevel] = {99, 1000, 2000, 3000};

        // The game's headless engine and its game scene, with the board kept at hand.
        engine_ = engine::CreateEngine({.headless = true});
        engine_->RegisterScene("GameScene", [this](engine::Scene& s) {
            BuildGameScene(s);
            controller = s.FindObjectOfType<GameplayController>(true);
            arrow = controller->_shootArrow.Get();
            controller->ModePuzzlePrefab = [this, made = controller->ModePuzzlePrefab](engine::Scene& sc) {
                engine::Ref<IBubbleBoard> board = made(sc);
                this->board = board.Get();
                return board;
            };
        });
        engine_->LoadScene("GameScene");
        for (int i = 0; i < 1200 && !controller->gameStarted; ++i) engine_->Step();
        for (int i = 0; i < 60; ++i) engine_->Step();
        LaunchThreeBubbles();
    }

    void Frame() { engine_->Step(); }
    void Ticks() {
        // The guide shown and asked to update, as while the player drags.
        arrow->gameObject().SetActive(true);
        controller->_displayingArrow = true;
        controller->needUpdateArrowPosition = true;
        board->Update();
        controller->Update();
    }

    engine::Scene& scene() { return engine_->ActiveScene(); }
    GameplayController* controller = nullptr;
    IBubbleBoard* board = nullptr;
    ArrowController* arrow = nullptr;

private:
    // Three bubbles sweep from wall to wall just under the field: the board tests each one
    // every frame, but they never come close enough to attach.
    void LaunchThreeBubbles() {
        const float y = controller->LowestBubblePos - 0.35f;
        for (int i = 0; i < 3; ++i) {
            engine::Ref<Bubble> b = scene().Instantiate(BubblePrefab);
            b->transform().SetPosition({-1.5f + 1.5f * static_cast<float>(i), y, 0});
            b->SetBubbleColor(1 + i, false);
            engine::Ref<GameplayController> ctrl(controller);
            b->SetMotionDelegate(
                [ctrl](engine::Vec3 p, Bubble& bubble) { return ctrl ? ctrl->onBubbleMove(p, bubble) : 0; });
            b->velocity = {i % 2 ? 0.04f : -0.04f, 0};
            b->isMoving = true;
            controller->_flyingBubbles.push_back(b);
        }
        engine_->Step();
    }

    std::unique_ptr<engine::Engine> engine_;
};

RunningLevel& Level() {
    static RunningLevel level;
    return level;
}

void BM_BoardAndControllerTicks(benchmark::State& state) {
    RunningLevel& level = Level();
    level.arrow->transform().SetRotation(100);
    for (auto _ : state) level.Ticks();
    state.counters["flying"] = static_cast<double>(level.controller->_flyingBubbles.size());
    state.counters["field"] = static_cast<double>(level.board->getBubbleList()->size());
}
BENCHMARK(BM_BoardAndControllerTicks);

void BM_AimGuideUpdate(benchmark::State& state) {
    RunningLevel& level = Level();
    // 100 degrees runs into the field; 160 bounces off the left wall first.
    level.arrow->gameObject().SetActive(true);
    level.arrow->transform().SetRotation(static_cast<float>(state.range(0)));
    for (auto _ : state) level.arrow->UpdateArrow();
}
BENCHMARK(BM_AimGuideUpdate)->Arg(100)->Arg(160);

void BM_WholeHeadlessFrame(benchmark::State& state) {
    RunningLevel& level = Level();
    for (auto _ : state) level.Frame();
    state.counters["flying"] = static_cast<double>(level.controller->_flyingBubbles.size());
}
BENCHMARK(BM_WholeHeadlessFrame);

}  // namespace

BENCHMARK_MAIN();
