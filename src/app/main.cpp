// bubblegrove: the game's entry point. Reads the command line, makes the engine (a window or
// headless), registers the scenes, runs, and writes the screenshot and the state file asked for.
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/ReplayInput.h"
#include "app/StateOut.h"
#include "app/WebLoop.h"
#include "level/GlobalData.h"
#include "persistence/PlayerPrefs.h"
#include "platform/ads/Ads.h"
#include "platform/backend/EngineFactory.h"
#include "platform/backend/sdl/Screenshot.h"
#include "platform/core/Log.h"
#include "platform/resources/Resources.h"
#include "platform/resources/SafeFile.h"
#include "scenes/FpsOverlay.h"
#include "scenes/GameLanguage.h"
#include "scenes/GameScenes.h"

namespace {

constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

// A replay that is a folder, a FIFO or unreadable is a bad replay, not an empty one.
std::optional<std::string> ReadFile(const std::string& path) {
    engine::FileRead read = engine::SafeFile::Read(path);
    if (read.status != engine::ReadStatus::Ok) return std::nullopt;
    return std::move(read.contents);
}

int UsageError(const std::string& message) {
    std::fprintf(stderr, "bubblegrove: %s\nTry 'bubblegrove --help'.\n",
                 engine::Log::Printable(message).c_str());
    return kExitUsage;
}

std::string StartScene(const AppOptions& options) {
    if (options.level) {
        GlobalData::gameMode = GlobalData::GameMode::PUZZLE_MODE;
        GlobalData::SetCurrentLevel(*options.level);
        return options.scene.empty() ? "GameScene" : options.scene;
    }
    if (options.endless) {
        GlobalData::gameMode = GlobalData::GameMode::ENDLESS_MODE;
        GlobalData::SetCurrentLevel(1);
        return options.scene.empty() ? "GameScene" : options.scene;
    }
    return options.scene.empty() ? "Loading" : options.scene;
}

engine::EngineOptions EngineOptionsFor(const AppOptions& options) {
    engine::EngineOptions e;
    e.headless = options.headless;
    e.fixedFrameTime = options.headless || !options.replay.empty();
    e.seed = options.seed.value_or(1);
    e.screenshot = !options.screenshot.empty();
    if (options.renderer == "software") e.renderer = engine::RenderMode::Software;
    if (options.renderer == "accelerated") e.renderer = engine::RenderMode::Accelerated;
    e.window = !options.fullscreen   ? engine::WindowMode::Remembered
               : *options.fullscreen ? engine::WindowMode::Fullscreen
                                     : engine::WindowMode::Windowed;
#ifndef __EMSCRIPTEN__
    e.keepWindowPlacement = true;  // a browser tab has no place of its own
#endif
    return e;
}

// A full disk shows only at a write or at the close: both are checked.
[[maybe_unused]] bool WriteText(const std::string& path, const std::string& text) {
    std::string error;
    if (engine::SafeFile::Write(path, text + '\n', error)) return true;
    engine::Log::Error(error);
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    // First of all: a termination asked for while the engine starts still ends the run the
    // orderly way, with the save flushed and the state file written.
    engine::Engine::QuitOnTerminationSignals();
    std::vector<std::string> args(argv + 1, argv + argc);
    CommandLineResult parsed = ParseCommandLine(args);
    if (!parsed.error.empty()) return UsageError(parsed.error);
    const AppOptions& options = parsed.options;
    if (options.verbose) engine::Log::SetVerbose(true);
    if (options.help) {
        std::fputs(UsageText().c_str(), stdout);
        return kExitOk;
    }
    engine::Resources::SetExecutablePath(argv[0]);

    std::unique_ptr<ReplayInput> replay;
    if (!options.replay.empty()) {
        std::optional<std::string> text = ReadFile(options.replay);
        if (!text) return UsageError("cannot read the replay file " + options.replay);
        ReplayParse events = ParseReplay(*text);
        if (!events.error.empty()) return UsageError("replay " + options.replay + ": " + events.error);
        replay = std::make_unique<ReplayInput>(std::move(events.events));
    }
    engine::ads::SetProvider(options.ads == "demo" ? engine::ads::ProviderKind::Demo
                                                   : engine::ads::ProviderKind::Offline);

    std::string whyNoWindow;
    std::unique_ptr<engine::Engine> engine = engine::CreateEngine(EngineOptionsFor(options), &whyNoWindow);
    if (!engine) {
        std::fprintf(stderr,
                     "bubblegrove: cannot open a window: %s; run with --headless for a window-less run\n",
                     whyNoWindow.c_str());
        return kExitFailed;
    }
    RegisterGameScenes(*engine);
    GameLanguage::Choose(options.lang);
    FpsOverlay::shownAtStart = options.fps;
    std::string scene = StartScene(options);
    if (!engine->HasScene(scene)) return UsageError("unknown scene: " + scene);
    if (replay) replay->Attach(*engine);
    engine->LoadScene(scene);

#ifdef __EMSCRIPTEN__
    // The browser calls for each frame; the page reads the state through bubblegroveState().
    RunInBrowser(std::move(engine), std::move(replay), options.frames);
    return kExitOk;
#else
    engine->Run(options.frames);
    // Every way out (a closed window, Escape on the home screen, a termination signal, the
    // last of --frames) ends here: what the game has not saved yet is saved now.
    engine->NotifyApplicationQuit();
    Utilities::PlayerPrefs::Flush();

    int status = kExitOk;
    if (!options.screenshot.empty() && !engine::Screenshot::Write(*engine, options.screenshot))
        status = kExitFailed;
    if (!options.stateOut.empty() && !WriteText(options.stateOut, GameStateJson(*engine))) {
        engine::Log::Error("Cannot write the state file " + options.stateOut);
        status = kExitFailed;
    }
    return status;
#endif
}
