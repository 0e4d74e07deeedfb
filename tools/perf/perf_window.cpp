// perf_window: opens the game window with a measuring scene and runs it for a while.
//
//   perf_window [--scene idle|moving] [--seconds N] [--renderer auto|software|accelerated]
//               [--still N]
//
// Both scenes show N (120) still bubbles; "moving" also sweeps one bubble across the screen.
// At the end it prints the render mode, the frames run and the frames that drew anything.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/backend/EngineFactory.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/resources/Resources.h"

using namespace engine;

namespace {

// Moves its object to the right at 2 units a second, scaled by the frame time, so the speed does
// not depend on the frame rate. The 5.2 units from -2.6 to 2.6 take 2.6 seconds, after which it
// starts again at the left.
struct Sweeper : Component {
    void Update() override {
        Vec3 p = transform().localPosition;
        p.x = p.x > 2.6f ? -2.6f : p.x + 2.0f * Time::deltaTime();
        transform().localPosition = p;
    }
};

SpritePtr Bubble(int i) {
    // Cycles through ten pictures: 0 gives bubble_1, 9 gives bubble_10 and 10 gives bubble_1
    // again.
    return MakeSprite("art/bubble_" + std::to_string(1 + i % 10) + ".svg", {0.44f, 0.44f});
}

void BuildScene(Scene& scene, bool moving, int still) {
    GameObject& cam = scene.CreateObject("MainCamera");
    cam.transform().localPosition = {0, 0, -10};
    cam.AddComponent<Camera>();
    // Rows of 11 with a spacing equal to the bubble size, so neighbours touch; x runs from -2.2 to
    // 2.2. The default 120 fill ten rows and put ten bubbles in an eleventh at y = 3.6 - 4.4 =
    // -0.8, which leaves the mover's line at -1.5 free.
    for (int i = 0; i < still; ++i) {
        GameObject& bubble = scene.CreateObject("still");
        bubble.transform().localPosition = {-2.2f + 0.44f * static_cast<float>(i % 11),
                                            3.6f - 0.44f * static_cast<float>(i / 11), 0};
        bubble.AddComponent<SpriteRenderer>().sprite = Bubble(i);
    }
    if (!moving) return;
    GameObject& mover = scene.CreateObject("mover");
    mover.transform().localPosition = {-2.6f, -1.5f, 0};
    mover.AddComponent<SpriteRenderer>().sprite = Bubble(3);
    mover.AddComponent<Sweeper>();
}

int Usage() {
    std::fputs(
        "usage: perf_window [--scene idle|moving] [--seconds N] [--renderer auto|software|accelerated] "
        "[--still N]\n",
        stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string scene = "moving";
    double seconds = 10;
    RenderMode mode = RenderMode::Auto;
    int still = 120;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Every option takes a value, so a lone last argument, --help included, ends in the usage
        // text and status 2.
        if (i + 1 >= argc) return Usage();
        const std::string value = argv[++i];
        if (arg == "--scene" && (value == "idle" || value == "moving"))
            scene = value;
        else if (arg == "--seconds")
            seconds = std::atof(value.c_str());
        else if (arg == "--still")
            still = std::atoi(value.c_str());
        else if (arg == "--renderer" && value == "auto")
            mode = RenderMode::Auto;
        else if (arg == "--renderer" && value == "software")
            mode = RenderMode::Software;
        else if (arg == "--renderer" && value == "accelerated")
            mode = RenderMode::Accelerated;
        else
            return Usage();
    }
    // Done before the engine exists and the scene asks for its first sprite.
    if (!std::getenv("BUBBLEGROVE_ASSETS")) Resources::SetAssetRoot(BUBBLEGROVE_SOURCE_ASSETS);

    auto engine = CreateEngine({.renderer = mode, .title = "perf_window"});
    if (!engine) return 1;
    const bool moving = scene == "moving";
    // The lambda holds copies of both settings, so it does not rely on main's locals. The scene
    // has to be registered before LoadScene names it.
    engine->RegisterScene("Perf", [moving, still](Scene& s) { BuildScene(s, moving, still); });
    engine->LoadScene("Perf");
    // Run is given frames, at 60 a second: 10 seconds make 600.
    const long long frames = engine->Run(static_cast<long long>(std::lround(seconds * 60)));

    // A cast to a reference throws std::bad_cast when the backend is of another type, so there is
    // no null to test for.
    auto& window = dynamic_cast<SdlBackend&>(engine->backend());
    // Prints the mode the window reports, not the one asked for, so a run with "auto" shows which
    // renderer it got.
    std::printf("renderer %s, scene %s, %lld frames, %lld drawn\n",
                window.renderMode() == RenderMode::Software ? "software" : "accelerated", scene.c_str(),
                frames, window.drawnFrames());
    return 0;
}
