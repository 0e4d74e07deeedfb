#pragma once
// Makes a ready engine for the game, the tools and the tests: a window or a headless backend,
// and the engine's services in frame order.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/backend/sdl/SdlBackend.h"
#include "platform/engine/Engine.h"

namespace engine {

struct EngineOptions {
    /// No window, no sound, no real time: frames advance by frameTime as fast as they can.
    bool headless = false;
    /// The headless screen, and the window's first (design) size.
    Vec2 screenSize{480, 800};
    RenderMode renderer = RenderMode::Auto;
    WindowMode window = WindowMode::Windowed;
    /// Frames advance by exactly frameTime (always so when headless).
    bool fixedFrameTime = false;
    float frameTime = 1.0f / 60.0f;
    std::uint32_t seed = 1;
    /// A picture will be taken (Screenshot::Write(engine, file)): a headless engine then
    /// rasterises art and measures text for real. A window always can.
    bool screenshot = false;
    std::string title = "Bubblegrove";
    /// The window opens where it was last left and its place is kept in the data folder.
    bool keepWindowPlacement = false;
};

/// The engine with its backend and services; nullptr when no window can be opened, with the
/// reason in whyNot.
std::unique_ptr<Engine> CreateEngine(const EngineOptions& options = {}, std::string* whyNot = nullptr);

}  // namespace engine
