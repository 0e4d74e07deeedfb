#pragma once
// The engine: owns the scenes, the services and the backend, and runs the frame loop.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Backend.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Service.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/DisplayList.h"
#include "platform/sequence/SequenceScheduler.h"

namespace engine {

struct EngineConfig {
    /// Frames advance by exactly frameTime seconds (tests, headless runs, replays).
    bool fixedFrameTime = false;
    float frameTime = 1.0f / 60.0f;
    std::uint32_t seed = 1;
    int targetFrameRate = 60;
};

using SceneBuilder = std::function<void(Scene&)>;

class Engine {
public:
    Engine(std::unique_ptr<Backend> backend, EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The engine that is running; there is one at a time.
    static Engine& Current();
    static Engine* CurrentOrNull();

    // Scenes.
    void RegisterScene(const std::string& name, SceneBuilder builder);
    bool HasScene(const std::string& name) const;
    /// Switches at the end of this frame (at once when no scene is loaded yet).
    void LoadScene(const std::string& name);
    Scene& ActiveScene();
    /// The loaded scene, or nullptr before the first one (ActiveScene would make an empty one).
    Scene* ActiveSceneOrNull() { return active_.get(); }
    /// Holds the objects kept across scene changes.
    Scene& PersistentScene() { return *persistent_; }
    void DontDestroyOnLoad(GameObject& root);
    /// Visits every live component of the persistent scene, then of the active one.
    template <class F>
    void ForEachRunningComponent(F&& visit) {
        ForEachScene([&visit](Scene& scene) { scene.ForEachComponent(visit); });
    }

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

    // Services.
    template <class S, class... Args>
    S& AddService(Args&&... args) {
        auto service = std::make_unique<S>(std::forward<Args>(args)...);
        S& ref = *service;
        services_.push_back(std::move(service));
        return ref;
    }
    template <class S>
    S* GetService() const {
        for (auto& s : services_)
            if (auto* cast = dynamic_cast<S*>(s.get())) return cast;
        return nullptr;
    }

    SequenceScheduler& sequences() { return sequences_; }
    TimeState& time() { return time_; }
    RandomState& random() { return random_; }
    InputState& input() { return input_; }
    Backend& backend() { return *backend_; }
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
    std::vector<std::unique_ptr<Service>> services_;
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
