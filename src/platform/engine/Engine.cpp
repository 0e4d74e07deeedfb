/*
 * Runs the game frame by frame: time, input, fixed steps, updates, rendering, then destruction and
 * scene switching. The persistent scene lives as long as the engine, while the active one is
 * replaced on request. A LoadScene made while a scene is active waits in requestedScene_ until the
 * end of Step, so the scene is not torn down under code still running in it.
 */
#include "platform/engine/Engine.h"

#include <algorithm>
#include <cassert>
#include <csignal>

#include <signal.h>

#include "platform/core/Log.h"

namespace engine {

namespace {
constexpr int kMaxFixedStepsPerFrame = 8;
}  // namespace

Engine::Engine(std::unique_ptr<Backend> backend, EngineConfig config)
    : backend_(std::move(backend)), config_(config), random_(config.seed) {
    persistent_ = std::make_unique<Scene>("DontDestroyOnLoad");
}

// Services hear of each scene before its objects go and stay alive until both scenes are gone, so
// teardown can still reach them.
Engine::~Engine() {
    if (active_) {
        for (auto& s : services_) s->SceneUnloading(*active_);
        active_->DestroyAll();
    }
    for (auto& s : services_) s->SceneUnloading(*persistent_);
    persistent_->DestroyAll();
    active_.reset();
    persistent_.reset();
    services_.clear();
    ResignCurrent();
}

void Engine::RegisterScene(const std::string& name, SceneBuilder builder) {
    builders_[name] = std::move(builder);
}

bool Engine::HasScene(const std::string& name) const {
    return builders_.count(name) != 0;
}

void Engine::LoadScene(const std::string& name) {
    if (!HasScene(name)) {
        Log::Write("Scene not found: " + name);
        return;
    }
    // A later request in the same frame replaces this one.
    requestedScene_ = name;
    if (!active_) SwitchSceneIfRequested();
}

Scene& Engine::ActiveScene() {
    // Once this placeholder exists, LoadScene no longer switches at once but at the end of the
    // frame.
    if (!active_) active_ = std::make_unique<Scene>("Empty");
    return *active_;
}

void Engine::DontDestroyOnLoad(GameObject& root) {
    if (&root.scene() == persistent_.get()) return;
    // A child becomes a root first, keeping its world pose through SetParent's default.
    if (root.transform().parent()) root.transform().SetParent(nullptr);
    root.scene().MoveObjectTo(root, *persistent_);
}

namespace {
// A signal handler can interrupt any code, so it does no more than set this flag, which
// quitRequested polls.
volatile std::sig_atomic_t terminationRequested = 0;
}  // namespace

void Engine::QuitOnTerminationSignals() {
    struct sigaction action {};
    action.sa_handler = [](int) { terminationRequested = 1; };
    sigemptyset(&action.sa_mask);
    sigset_t handled;
    sigemptyset(&handled);
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        ::sigaction(signal, &action, nullptr);
        sigaddset(&handled, signal);
    }
    // A launcher may have left them blocked: one sent before now is taken at once, and later
    // ones are not held back for ever.
    ::sigprocmask(SIG_UNBLOCK, &handled, nullptr);
}

bool Engine::quitRequested() const {
    return quit_ || terminationRequested != 0 || backend_->QuitRequested();
}

void Engine::NotifyApplicationQuit() {
    ForEachRunningComponent([](Component& component) { component.OnApplicationQuit(); });
}

void Engine::AdvanceTime() {
    float dt = config_.frameTime;
    double now = backend_->RealTime();
    if (!config_.fixedFrameTime) {
        // A negative lastRealTime_ means no earlier reading, so the first frame takes the
        // configured length.
        dt = lastRealTime_ < 0 ? config_.frameTime : static_cast<float>(now - lastRealTime_);
        dt = std::clamp(dt, 0.0f, 0.1f);  // a long stall must not teleport the game
    }
    lastRealTime_ = now;
    time_.unscaledDeltaTime = dt;
    time_.deltaTime = dt * time_.timeScale;
    time_.unscaledTime += dt;
    time_.time += time_.deltaTime;
    ++time_.frameCount;
    sequences_.SetClock(time_.time, time_.frameCount);
}

void Engine::RunFixedSteps() {
    fixedAccumulator_ += time_.deltaTime;
    int steps = 0;
    // With steps of 0.02 s and frames of 1/60 s, the first frame runs none and the next five run
    // one each. The sixth arrives at 0.02 only up to rounding, which the small tolerance absorbs.
    while (fixedAccumulator_ >= time_.fixedDeltaTime - 1e-6 && steps < kMaxFixedStepsPerFrame) {
        fixedAccumulator_ -= time_.fixedDeltaTime;
        ++steps;
        ForEachScene([](Scene& s) { s.RunFixedUpdate(); });
        for (auto& s : services_) s->FixedStep(time_.fixedDeltaTime);
        sequences_.PumpPhysicsStep();
    }
    // Time beyond the cap is dropped so the backlog cannot grow. At timeScale 2, a 0.1 s frame
    // asks for ten steps of 0.02 s: eight run and 0.04 s is lost.
    if (steps == kMaxFixedStepsPerFrame) fixedAccumulator_ = 0;
}

void Engine::Step() {
    AdvanceTime();
    // Must precede polling and the script, or it would wipe the events they deliver.
    input_.BeginFrame();
    backend_->PollEvents(input_, time_.frameCount);
    if (inputScript_) inputScript_(input_, time_.frameCount);

    RunFixedSteps();
    ForEachScene([](Scene& s) { s.RunUpdate(); });
    sequences_.PumpFrame();
    for (auto& s : services_) s->Update(time_.deltaTime);
    ForEachScene([](Scene& s) { s.RunLateUpdate(); });
    for (auto& s : services_) s->LateUpdate(time_.deltaTime);

    // Cleared here and not after Present, so lastDisplayList keeps the frame last shown.
    displayList_.Clear();
    for (auto& s : services_) s->Render(displayList_);
    backend_->Present(displayList_);
    sequences_.PumpEndOfFrame();

    ForEachScene([this](Scene& s) { s.ProcessDestroyQueue(time_.time); });
    SwitchSceneIfRequested();
}

long long Engine::Run(long long maxFrames) {
    long long frames = 0;
    const bool paced = !backend_->IsHeadless();
    while (!quitRequested() && (maxFrames < 0 || frames < maxFrames)) {
        Step();
        ++frames;
        if (paced && config_.targetFrameRate > 0) backend_->PaceFrame(1.0 / config_.targetFrameRate);
    }
    return frames;
}

void Engine::UnloadActive() {
    if (!active_) return;
    for (auto& s : services_) s->SceneUnloading(*active_);
    active_->DestroyAll();
    active_.reset();
}

void Engine::SwitchSceneIfRequested() {
    if (!requestedScene_) return;
    // The name is copied and the request cleared first, so a LoadScene made during unloading or
    // building is kept for a later switch.
    std::string name = *requestedScene_;
    requestedScene_.reset();
    UnloadActive();
    active_ = std::make_unique<Scene>(name);
    // The whole scene is one build, so every Awake runs after all objects have their values.
    active_->Instantiate([this, &name](Scene& scene) { builders_[name](scene); });
}

}  // namespace engine
