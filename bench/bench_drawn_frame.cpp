// One drawn frame of a real level: the game's own scene (level 1 or 10 of the packaged levels,
// after its intro, nothing touched, so only the cat's idle animation moves), headless, with
// the window's software compositor redrawing the changed rectangles on a screen of the
// window's layout. Cases: level, width, height.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "gameplay/GameplayController.h"
#include "level/GlobalData.h"
#include "platform/backend/EngineFactory.h"
#include "platform/backend/sdl/SdlCompositor.h"
#include "platform/backend/sdl/SdlGraphics.h"
#include "platform/engine/Engine.h"
#include "platform/resources/Resources.h"
#include "scenes/GameScenes.h"

namespace {

using namespace engine;

void BM_DrawnGameFrame(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    const int width = static_cast<int>(state.range(1)), height = static_cast<int>(state.range(2));
    Resources::SetAssetRoot(BUBBLEGROVE_SOURCE_ASSETS);
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "bubblegrove-bench-drawn";
    Device::SetPersistentDataPath(data);
    GlobalData::ResetForTests();
    GlobalData::gameMode = GlobalData::GameMode::PUZZLE_MODE;
    GlobalData::SetCurrentLevel(level);

    auto engine = CreateEngine({.headless = true,
                                .screenSize = {static_cast<float>(width), static_cast<float>(height)},
                                .screenshot = true});
    auto& graphics = dynamic_cast<SdlGraphics&>(engine->backend().graphics());
    graphics.SetTurnedBytesLimit(SdlGraphics::TurnedBytesLimitFor(width, height));
    RegisterGameScenes(*engine);
    engine->LoadScene("GameScene");
    SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_XRGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(screen);
    graphics.SetScreen(renderer, screen);
    SdlCompositor compositor;
    const PixelRect whole{0, 0, width, height};
    long long pixels = 0, drawn = 0;
    auto frame = [&](bool all) {
        engine->Step();
        const std::vector<PixelRect>& areas =
            compositor.Draw(engine->lastDisplayList(), renderer, graphics, whole, all);
        for (const PixelRect& area : areas) pixels += area.Area();
        drawn += areas.empty() ? 0 : 1;
    };
    frame(true);
    for (int i = 0; i < 1200 && !(GameplayController::instance && GameplayController::instance->gameStarted);
         ++i)
        frame(false);
    for (int i = 0; i < 240; ++i) frame(false);  // every turn of the cat's idle clip made once
    pixels = drawn = 0;
    for (auto _ : state) frame(false);
    state.counters["px/frame"] =
        benchmark::Counter(static_cast<double>(pixels) / static_cast<double>(state.iterations()));
    state.counters["drawn"] =
        benchmark::Counter(static_cast<double>(drawn) / static_cast<double>(state.iterations()));
    state.counters["turnedKiB"] = benchmark::Counter(static_cast<double>(graphics.turnedBytes()) / 1024);
    graphics.ForgetRenderer(renderer);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(screen);
}
BENCHMARK(BM_DrawnGameFrame)
    ->Args({1, 480, 800})
    ->Args({1, 1080, 1920})
    ->Args({10, 1080, 1920})
    ->Args({1, 1920, 1080})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
