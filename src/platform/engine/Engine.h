#pragma once
// The engine, the composition root: owns the scenes, the services and the backend, and runs the
// frame loop. Engine code below it reaches it as an EngineContext (platform/core/EngineContext.h).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Backend.h"
#include "platform/core/EngineContext.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/SequenceScheduler.h"
#include "platform/core/Service.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/DisplayList.h"

namespace engine {

struct EngineConfig {
    /// Frames advance by exactly frameTime seconds (tests, headless runs, replays).
    bool fixedFrameTime = false;
    float frameTime = 1.0f / 60.0f;
    std::uint32_t seed = 1;
    int targetFrameRate = 60;
};

using SceneBuilder = std::function<void(Scene&)>;

class Engine final : public EngineContext {
public:
    Engine(std::unique_ptr<Backend> backend, EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The engine that is running; there is one at a time.
    static Engine& Current() { return static_cast<Engine&>(EngineContext::Current()); }
    static Engine* CurrentOrNull() { return static_cast<Engine*>(EngineContext::CurrentOrNull()); }

    // Scenes.
    void RegisterScene(const std::string& name, SceneBuilder builder);
    bool HasScene(const std::string& name) const;
    /// Switches at the end of this frame (at once when no scene is loaded yet).
    void LoadScene(const std::string& name);
    Scene& ActiveScene() override;
    Scene* ActiveSceneOrNull() override { return active_.get(); }
    Scene& PersistentScene() override { return *persistent_; }
    void DontDestroyOnLoad(GameObject& root);

    // The frame loop.
    void Step();
    /// Runs frames until quit or until maxFrames frames ran (-1: no limit). Returns the frames run.
    long long Run(long long maxFrames = -1);
    void Quit() { quit_ = true; }
    bool quitRequested() const;
    /// Makes SIGTERM, SIGINT and SIGHUP ask for a quit instead of ending the process, so the
    /// game quits the way a closed window does.
    static void QuitOnTerminationSignals();
    /// Calls OnApplicationQuit of every running component. Call once, after the last Run.
    void NotifyApplicationQuit();

    // The context (AddService and GetService come with it).
    SequenceScheduler& sequences() override { return sequences_; }
    TimeState& time() override { return time_; }
    RandomState& random() override { return random_; }
    InputState& input() override { return input_; }
    Backend& backend() override { return *backend_; }
    const DisplayList& lastDisplayList() const { return displayList_; }
    const EngineConfig& config() const { return config_; }
    void SetTargetFrameRate(int fps) { config_.targetFrameRate = fps; }
    /// Scripted input (replays): called each frame right after the backend's events.
    using InputScript = std::function<void(InputState& input, long long frame)>;
    void SetInputScript(InputScript script) { inputScript_ = std::move(script); }

private:
    void AdvanceTime();
    void RunFixedSteps();
    template <class F>
    void ForEachScene(F&& f) {
        f(*persistent_);
        if (active_) f(*active_);
    }
    void SwitchSceneIfRequested();
    void UnloadActive();

    std::unique_ptr<Backend> backend_;
    EngineConfig config_;
    TimeState time_;
    RandomState random_;
    InputState input_;
    SequenceScheduler sequences_;
    std::map<std::string, SceneBuilder> builders_;
    std::unique_ptr<Scene> persistent_;
    std::unique_ptr<Scene> active_;
    std::optional<std::string> requestedScene_;
    DisplayList displayList_;
    InputScript inputScript_;
    double fixedAccumulator_ = 0;
    double lastRealTime_ = -1;
    bool quit_ = false;
};

/// Scene switching as the game calls it.
class SceneManager {
public:
    static void LoadScene(const std::string& name) { Engine::Current().LoadScene(name); }
};

/// The application as the game sees it.
class Application {
public:
    static void Quit() { Engine::Current().Quit(); }
    static void SetTargetFrameRate(int fps) { Engine::Current().SetTargetFrameRate(fps); }
};

}  // namespace engine
