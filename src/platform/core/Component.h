#pragma once
// Base class of every behaviour attached to a game object, with the lifecycle hooks.
#include "platform/core/Object.h"
#include "platform/core/Sequence.h"

namespace engine {

class GameObject;
class Transform;
class Scene;

class Component : public Object {
public:
    ~Component() override = default;

    /// Once, when the component is created (or when its object first becomes active).
    virtual void Awake() {}
    /// Each time the component becomes enabled and active in the hierarchy.
    virtual void OnEnable() {}
    /// Once, before the first Update of an active, enabled component.
    virtual void Start() {}
    // The three per-frame hooks. A component that does not override one is dropped from that
    // phase's walk the first time the empty hook runs, so a frame visits only real work.
    virtual void Update() { lacksHooks_ |= kLacksUpdate; }
    virtual void LateUpdate() { lacksHooks_ |= kLacksLateUpdate; }
    /// Before each physics step of 0.02 s.
    virtual void FixedUpdate() { lacksHooks_ |= kLacksFixedUpdate; }
    virtual void OnDisable() {}
    /// When the component or its object is destroyed (only if Awake ran).
    virtual void OnDestroy() {}
    /// Once, when the application quits (the window closed, a quit call, a termination signal
    /// or the end of a run of a set number of frames), before anything is destroyed.
    virtual void OnApplicationQuit() {}

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    Scene& scene() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;

    /// Starts a sequence owned by this component; it runs up to its first wait at once.
    SequenceHandle StartSequence(Sequence sequence);
    /// Stops one sequence started by this component.
    void StopSequence(const SequenceHandle& handle);
    /// Stops every sequence this component owns (including one that calls it).
    void StopAllSequences();

private:
    friend class GameObject;
    friend class Scene;
    void RunAwake();
    void RefreshEnabledState();  // calls OnEnable/OnDisable to match the current state
    void RunDestroy();

    static constexpr unsigned char kLacksUpdate = 1, kLacksLateUpdate = 2, kLacksFixedUpdate = 4;

    GameObject* owner_ = nullptr;
    unsigned char lacksHooks_ = 0;  // the phases whose hook was found empty
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableNotified_ = false;  // OnEnable ran and OnDisable has not yet
    bool destroyed_ = false;
};

}  // namespace engine
