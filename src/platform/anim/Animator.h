#pragma once
// A state machine of clips: named states, play a state by name, triggers that follow the
// transitions the builder set. Advanced by the animation service each frame while enabled.
// It forgets its state when disabled (unless keepStateOnDisable), so enabling it again, or
// activating its object, starts the default state anew.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/core/Component.h"

namespace engine {

class Animator : public Component {
public:
    bool keepStateOnDisable = false;

    /// Adds a state; the first one added is the default until SetDefaultState names another.
    void AddState(const std::string& name, ClipPtr clip);
    /// On `trigger` while in `from` ("" for any state), go to `to`.
    void AddTransition(const std::string& from, const std::string& trigger, const std::string& to);
    /// When `from`'s clip ends (non-looping), go to `to`.
    void AddExitTransition(const std::string& from, const std::string& to);
    void SetDefaultState(const std::string& name);

    /// Plays a state from its start; an unknown name logs and is ignored.
    void Play(const std::string& state);
    /// Sets a trigger; the next advance follows the first transition it opens and consumes it.
    /// A trigger that opens none stays set until ResetTrigger.
    void SetTrigger(const std::string& trigger);
    void ResetTrigger(const std::string& trigger);

    const std::string& currentState() const { return current_; }
    float stateTime() const { return time_; }
    bool HasState(const std::string& name) const { return states_.count(name) != 0; }

    /// Advances the current state (called by the animation service).
    void Advance(float dt);
    void OnEnable() override;
    void OnDisable() override;

private:
    void Enter(const std::string& state);
    void FollowTriggers();
    void ApplyPose();

    struct Transition {
        std::string from, trigger, to;
    };
    std::map<std::string, ClipPtr> states_;
    std::vector<Transition> transitions_;
    std::map<std::string, std::string> exits_;  ///< state whose clip ended -> next state
    std::set<std::string> triggers_;
    std::string defaultState_;
    std::string current_;
    float time_ = 0;
    bool finished_ = false;
    unsigned entered_ = 0;  ///< counts state entries, so an event that changes state ends the advance
};

}  // namespace engine
