// The editor's check of a level (the bot's three players, 40 seeds each, at the level's stock
// and with 150 shots: 240 model games) on two worker threads, for a chapter-1 level and for the
// tallest field; and one frame of the editor screen, headless, while a check runs beside it.
#include <benchmark/benchmark.h>

#include <memory>

#include "level/GlobalData.h"
#include "level/MadeLevel.h"
#include "platform/backend/EngineFactory.h"
#include "platform/engine/Engine.h"
#include "platform/resources/Resources.h"
#include "play/LevelCheck.h"
#include "scenes/GameScenes.h"
#include "scenes/LevelEditorScene.h"

namespace {

play::LevelSetup Setup(int level) {
    engine::Resources::SetAssetRoot(BUBBLEGROVE_SOURCE_ASSETS);
    GlobalData::LoadLevelData();
    return play::LoadLevelSetup(level);
}

void BM_LevelCheck(benchmark::State& state) {
    const play::LevelSetup level = Setup(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const play::CheckReport report = play::RunCheck(level, {.threads = 2});
        benchmark::DoNotOptimize(report.proposedShots);
    }
}
BENCHMARK(BM_LevelCheck)->Arg(1)->Arg(20)->Arg(120)->Unit(benchmark::kMillisecond)->UseRealTime();

// The editor's frame (a new level of level 1's height) while the check of level 1 runs on two threads.
void BM_EditorFrameDuringCheck(benchmark::State& state) {
    const play::LevelSetup level = Setup(1);
    MadeLevel made;
    made.grid = IntGrid(level.map.MapSizeY, MapData::LEVEL_FILE_WIDTH);
    EditorSession::Open("Bench", play::LevelEdit(made));
    std::unique_ptr<engine::Engine> engine = engine::CreateEngine({.headless = true});
    RegisterGameScenes(*engine);
    engine->LoadScene("LevelEditor");
    engine->Run(3);
    auto restart = [&] {
        EditorSession::check = std::make_shared<play::BackgroundCheck>(level, play::CheckOptions{});
    };
    restart();
    for (auto _ : state) {
        if (!EditorSession::check) {
            state.PauseTiming();
            restart();
            state.ResumeTiming();
        }
        engine->Run(1);
    }
    EditorSession::Close();
}
BENCHMARK(BM_EditorFrameDuringCheck)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
