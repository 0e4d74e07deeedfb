// One engine frame of a busy scene: 1,000 sprite objects that move each Update and 300 running
// sequences, then the display list of the frame (headless). A second case adds what the
// window's compositor does for a frame of one sprite moving over 120 still ones: the diff and
// the redraw of the changed rectangles with SDL's software renderer, offscreen.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend/EngineFactory.h"
#include "platform/backend/sdl/SdlCompositor.h"
#include "platform/backend/sdl/SdlGraphics.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/DisplayDiff.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/resources/Resources.h"

using namespace engine;

namespace {

// Moving and turning in each Update gives every one of these sprites a new transform in every
// frame, so no display item stays the same from one frame to the next.
struct Drifter : Component {
    float phase = 0;
    void Update() override {
        phase += Time::deltaTime();
        Vec3 p = transform().localPosition;
        // The step follows a sine of the summed time, so an object swings back and forth and does
        // not drift out of view. At 60 frames a second the steps add up to a swing of about 0.6
        // units either side of its middle.
        p.x += 0.01f * std::sin(phase);
        transform().localPosition = p;
        transform().localRotation += 0.5f;
    }
};

struct Waiter : Component {
    int ticks = 0;
    void Start() override { StartSequence(Loop()); }
    // The loop never returns, so each sequence stays alive for the whole run and keeps switching
    // between a one-frame wait and a timed wait.
    Sequence Loop() {
        for (;;) {
            co_await NextFrame();
            ++ticks;
            co_await WaitSeconds(0.05f);
        }
    }
};

void BuildCamera(Scene& scene) {
    GameObject& cam = scene.CreateObject("MainCamera");
    cam.transform().localPosition = {0, 0, -10};
    cam.AddComponent<Camera>();
}

// Only ten pictures are in use, numbered from 1: i = 13 gives bubble_4.svg.
SpritePtr Bubble(int i) {
    return MakeSprite("art/bubble_" + std::to_string(1 + i % 10) + ".svg", {0.44f, 0.44f});
}

void BuildBusyScene(Scene& scene) {
    BuildCamera(scene);
    for (int i = 0; i < 1000; ++i) {
        GameObject& object = scene.CreateObject("bubble");
        // Eleven columns run from x = -2.2 to 2.2, while y climbs by 0.0076 an object, from -3.8
        // to about 3.8. Eleven objects rise by less than 0.09, far below the sprite height of
        // 0.44, so the sprites overlap heavily.
        object.transform().localPosition = {-2.2f + 0.44f * static_cast<float>(i % 11),
                                            -3.8f + 0.0076f * static_cast<float>(i), 0};
        object.AddComponent<SpriteRenderer>().sprite = Bubble(i);
        // A different starting phase for each object keeps them from all moving in step.
        object.AddComponent<Drifter>().phase = static_cast<float>(i);
        if (i < 300) object.AddComponent<Waiter>();
    }
}

void BM_EngineFrame(benchmark::State& state) {
    auto engine = CreateEngine({.headless = true});
    engine->RegisterScene("Busy", BuildBusyScene);
    engine->LoadScene("Busy");
    // One frame runs before the timing, so the one-off work of a first frame is not measured.
    engine->Step();
    for (auto _ : state) {
        engine->Step();
        benchmark::DoNotOptimize(engine->lastDisplayList().items.data());
    }
    state.counters["items"] = static_cast<double>(engine->lastDisplayList().items.size());
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMillisecond);

struct Sweeper : Component {
    void Update() override {
        Vec3 p = transform().localPosition;
        // Past the right edge the sprite jumps back to the left one. The 4.8 units at 0.03 a frame
        // make a lap of about 160 frames.
        p.x = p.x > 2.4f ? -2.4f : p.x + 0.03f;
        transform().localPosition = p;
    }
};

void BuildMovingScene(Scene& scene) {
    BuildCamera(scene);
    for (int i = 0; i < 120; ++i) {
        GameObject& object = scene.CreateObject("still");
        // Rows of eleven go down from y = 3.6. The last bubble, i = 119, lands in row 10 at y =
        // -0.8, close enough for the mover at y = -1 to pass over that row.
        object.transform().localPosition = {-2.2f + 0.44f * static_cast<float>(i % 11),
                                            3.6f - 0.44f * static_cast<float>(i / 11), 0};
        object.AddComponent<SpriteRenderer>().sprite = Bubble(i);
    }
    GameObject& mover = scene.CreateObject("mover");
    mover.transform().localPosition = {-2.4f, -1, 0};
    mover.AddComponent<SpriteRenderer>().sprite = Bubble(3);
    mover.AddComponent<Sweeper>();
}

// The window's idle scene (120 still bubbles) without the window: what a frame costs the engine
// when nothing changes.
void BM_IdleSceneFrame(benchmark::State& state) {
    auto engine = CreateEngine({.headless = true});
    engine->RegisterScene("Idle", [](Scene& scene) {
        BuildMovingScene(scene);
        // Switched off, the mover neither updates nor draws, which leaves only the still bubbles.
        scene.Find("mover")->SetActive(false);
    });
    engine->LoadScene("Idle");
    engine->Step();
    for (auto _ : state) engine->Step();
}
BENCHMARK(BM_IdleSceneFrame)->Unit(benchmark::kMicrosecond);

void BM_EngineFrameWithCompositor(benchmark::State& state) {
    Resources::SetAssetRoot(BUBBLEGROVE_SOURCE_ASSETS);
    auto engine = CreateEngine({.headless = true, .screenshot = true});
    // A cast to a reference throws std::bad_cast if the graphics are of another type, so a wrong
    // backend stops the benchmark here.
    auto& graphics = dynamic_cast<SdlGraphics&>(engine->backend().graphics());
    engine->RegisterScene("Moving", BuildMovingScene);
    engine->LoadScene("Moving");
    SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormat(0, 480, 800, 32, SDL_PIXELFORMAT_XRGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(screen);
    graphics.SetScreen(renderer, screen);
    SdlCompositor compositor;
    long long pixels = 0;
    // The engine steps first, so the compositor works on the display list of this very frame, and
    // the redrawn area is added to the total.
    auto frame = [&] {
        engine->Step();
        for (const PixelRect& area :
             compositor.Draw(engine->lastDisplayList(), renderer, graphics, {0, 0, 480, 800}, false))
            pixels += area.Area();
    };
    frame();  // rasterises the art and draws everything once
    // The first frame's full draw is left out of the average below.
    pixels = 0;
    for (auto _ : state) frame();
    state.counters["redrawn px/frame"] =
        static_cast<double>(pixels) / static_cast<double>(state.iterations());
    // Teardown goes in this order because the graphics must let go of the renderer while it still
    // exists, and the renderer draws into the surface.
    graphics.ForgetRenderer(renderer);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(screen);
}
BENCHMARK(BM_EngineFrameWithCompositor)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
