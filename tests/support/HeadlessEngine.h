#pragma once
// A headless engine for tests: fixed 1/60 s frames, seeded randomness, scripted input.
#include <memory>

#include "platform/backend/EngineFactory.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/engine/Engine.h"

namespace testing_support {

/// Asks for the game's own headless engine: CreateEngine with every service, as the game
/// and the autoplay player make it; with realGraphics, art and text are drawn and measured
/// for real (as for a screenshot).
struct GameServices {
    bool realGraphics = false;
};

class HeadlessEngine {
public:
    /// A bare engine: the test adds the services it needs.
    explicit HeadlessEngine(std::uint32_t seed = 1, engine::Vec2 screenSize = {480, 800}) {
        auto backend = std::make_unique<engine::HeadlessBackend>(screenSize);
        backend_ = backend.get();
        engine_ = std::make_unique<engine::Engine>(
            std::move(backend), engine::EngineConfig{.fixedFrameTime = true, .seed = seed});
    }
    explicit HeadlessEngine(GameServices services, std::uint32_t seed = 1)
        : engine_(
              engine::CreateEngine({.headless = true, .seed = seed, .screenshot = services.realGraphics})) {
        backend_ = &dynamic_cast<engine::HeadlessBackend&>(engine_->backend());
    }
    engine::Engine& operator*() { return *engine_; }
    engine::Engine* operator->() { return engine_.get(); }
    engine::HeadlessBackend& backend() { return *backend_; }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine_->Step();
    }

    /// Scripts a mouse click at a screen point: moved there and pressed on `frame`, released
    /// `holdFrames` later.
    void ScriptClick(long long frame, engine::Vec2 at, int holdFrames = 1) {
        using K = engine::ScriptedEvent::Kind;
        backend_->Script({{.frame = frame, .kind = K::MouseMove, .position = at},
                          {.frame = frame, .kind = K::MouseDown, .position = at},
                          {.frame = frame + holdFrames, .kind = K::MouseUp, .position = at}});
    }

    /// Scripts a key pressed on `frame` and released `holdFrames` later.
    void ScriptKey(long long frame, engine::Key key, int holdFrames = 1) {
        using K = engine::ScriptedEvent::Kind;
        backend_->Script({{.frame = frame, .kind = K::KeyDown, .key = key},
                          {.frame = frame + holdFrames, .kind = K::KeyUp, .key = key}});
    }

private:
    engine::HeadlessBackend* backend_;
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace testing_support
