#pragma once
// The running engine as engine code reaches it: its state, its two running scenes and its
// services. The engine (platform/engine/Engine.h) implements it; code below the engine reaches
// it through EngineContext::Current() without knowing Engine.
#include <memory>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/core/Service.h"

namespace engine {

class Backend;
class RandomState;
class SequenceScheduler;
class InputState;
struct TimeState;

class EngineContext {
public:
    EngineContext(const EngineContext&) = delete;
    EngineContext& operator=(const EngineContext&) = delete;

    /// The context of the engine that is running; there is one at a time.
    static EngineContext& Current();
    static EngineContext* CurrentOrNull();

    virtual SequenceScheduler& sequences() = 0;
    virtual TimeState& time() = 0;
    virtual RandomState& random() = 0;
    virtual InputState& input() = 0;
    virtual Backend& backend() = 0;
    virtual Scene& ActiveScene() = 0;
    /// The loaded scene, or nullptr before the first one (ActiveScene would make an empty one).
    virtual Scene* ActiveSceneOrNull() = 0;
    /// Holds the objects kept across scene changes.
    virtual Scene& PersistentScene() = 0;

    /// Visits every live component of the persistent scene, then of the active one.
    template <class F>
    void ForEachRunningComponent(F&& visit) {
        PersistentScene().ForEachComponent(visit);
        if (Scene* active = ActiveSceneOrNull()) active->ForEachComponent(visit);
    }

    // Services, in the order they were added (the frame order).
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

protected:
    /// Becomes the current context; only one lives at a time.
    EngineContext();
    ~EngineContext();
    /// Stops being the current context (the engine does so before its members go).
    static void ResignCurrent();

    std::vector<std::unique_ptr<Service>> services_;
};

}  // namespace engine
