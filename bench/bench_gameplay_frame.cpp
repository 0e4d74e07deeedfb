// One frame of a running level on a full twelve-row field with three bubbles in flight,
// headless: the board's and the controller's ticks, one aim-guide update, and the whole
// engine frame around them.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "board/BoardPrefabs.h"
#include "board/IBubbleBoard.h"
#include "bubble/Bubble.h"
#include "bubble/BubbleTemplates.h"
#include "bubble/MovingQueue.h"
#include "gameplay/ArrowController.h"
#include "gameplay/GameplayController.h"
#include "level/GlobalData.h"
#include "platform/anim/AnimationService.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderService.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/resources/Resources.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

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

        auto backend = std::make_unique<engine::HeadlessBackend>();
        engine::Graphics& graphics = backend->graphics();
        engine_ = std::make_unique<engine::Engine>(std::move(backend),
                                                   engine::EngineConfig{.fixedFrameTime = true});
        engine_->AddService<engine::RenderService>(graphics);
        engine_->AddService<engine::PhysicsWorld>();
        engine_->AddService<engine::AnimationService>();
        engine_->AddService<engine::TweenService>();
        engine_->RegisterScene("GameScene", [this](engine::Scene& s) {
            s.Instantiate([&](engine::Scene&) {
                Build(s);
                return 0;
            });
        });
        engine_->LoadScene("GameScene");
        for (int i = 0; i < 1200 && !controller->gameStarted; ++i) engine_->Step();
        for (int i = 0; i < 60; ++i) engine_->Step();
        LaunchThreeBubbles();
    }

    void Frame() { engine_->Step(); }
    void Ticks() {
        // The guide shown and asked to update, as while the player drags.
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

    void Build(engine::Scene& s) {
        engine::GameObject& cam = s.CreateObject("MainCamera");
        cam.tag = "MainCamera";
        cam.AddComponent<engine::Camera>();
        cam.AddComponent<MovingQueue>();
        BuildObjectManager(s);
        engine::GameObject& loaded = s.CreateObject("LoadedPosition");
        loaded.transform().localPosition = {0, -3, 0};
        engine::GameObject& waiting = s.CreateObject("WaitingPosition");
        waiting.transform().localPosition = {-1.2f, -3.3f, 0};
        engine::GameObject& area = s.CreateObject("TouchArea", &cam.transform());
        area.transform().localPosition = {0, 0.6f, 0};
        auto& touch = area.AddComponent<engine::BoxCollider2D>();
        touch.size = {4.44f, 6.4f};
        touch.isTrigger = true;

        engine::GameObject& arrowObj = s.CreateObject("Arrow");
        arrow = &arrowObj.AddComponent<ArrowController>();
        arrow->lengthNormal = 20;
        arrow->startPoint = &loaded;
        arrow->extender = &s.CreateObject("Extender");
        arrow->DotObject = [](engine::Scene& sc) {
            engine::GameObject& dot = sc.CreateObject("Dot");
            dot.AddComponent<engine::SpriteRenderer>();
            return engine::Ref<engine::GameObject>(&dot);
        };
        for (int c = 1; c <= 10; ++c)
            arrow->colorPack.push_back(
                engine::MakeSprite("art/dot_" + std::to_string(c) + ".svg", {0.1f, 0.1f}));

        controller = &s.CreateObject("GameplayController").AddComponent<GameplayController>();
        arrow->gameplayController = controller;
        controller->BubblePrefab = BubblePrefab;
        controller->LoadedPosition = &loaded;
        controller->WaitingPosition = &waiting;
        controller->ModePuzzlePrefab = [this](engine::Scene& sc) {
            engine::Ref<IBubbleBoard> made = PuzzleBoardPrefab(sc);
            board = made.Get();
            return made;
        };
        controller->touchableArea = &touch;
        controller->_shootArrow = arrow;
        controller->txtScore = &s.CreateObject("Score").AddComponent<engine::Text>();
        controller->txtCounter = &s.CreateObject("Counter").AddComponent<engine::Text>();
        controller->txtRemain = &s.CreateObject("Remain").AddComponent<engine::TextMesh>();
        controller->Starbar = &s.CreateObject("Starbar").AddComponent<engine::Image>();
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
