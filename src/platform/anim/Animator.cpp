/*
 * Runs one clip at a time and moves between named states on triggers or when a clip ends. Each
 * Advance follows at most one trigger transition, then moves the clip's time, then takes the exit
 * transition if the clip has ended. A state is entered only through Enter, whose entry count lets
 * Advance notice that an event changed the state in the middle of a step.
 */
#include "platform/anim/Animator.h"

#include "platform/anim/AnimationService.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace engine {

void Animator::AddState(const std::string& name, ClipPtr clip) {
    states_[name] = std::move(clip);
    if (defaultState_.empty()) defaultState_ = name;
}

void Animator::AddTransition(const std::string& from, const std::string& trigger, const std::string& to) {
    transitions_.push_back({from, trigger, to});
}

void Animator::AddExitTransition(const std::string& from, const std::string& to) {
    // A second exit for the same state replaces the first, whereas transitions are all kept and
    // their order decides.
    exits_[from] = to;
}

void Animator::SetDefaultState(const std::string& name) {
    defaultState_ = name;
}

void Animator::Play(const std::string& state) {
    if (!HasState(state)) {
        Log::Write("Animator on " + gameObject().name + ": no state " + state);
        return;
    }
    Enter(state);
}

void Animator::SetTrigger(const std::string& trigger) {
    triggers_.insert(trigger);
}

void Animator::ResetTrigger(const std::string& trigger) {
    triggers_.erase(trigger);
}

void Animator::OnEnable() {
    if (AnimationService* service = AnimationService::Current()) service->Track(*this);
    // A state kept through the disable, or played while disabled, stays current here instead of
    // the default.
    if (current_.empty() && HasState(defaultState_)) Enter(defaultState_);
}

void Animator::OnDisable() {
    if (AnimationService* service = AnimationService::Current()) service->Untrack(this);
    if (keepStateOnDisable) return;
    current_.clear();
    time_ = 0;
    finished_ = false;
    triggers_.clear();
}

void Animator::Enter(const std::string& state) {
    current_ = state;
    time_ = 0;
    finished_ = false;
    // Entering the same state again counts too, so an event that replays the current state also
    // ends the step.
    ++entered_;
    // A disabled animator only remembers the state; it shows it once it runs.
    if (isActiveAndEnabled()) ApplyPose();
}

void Animator::FollowTriggers() {
    for (const Transition& t : transitions_) {
        if (!t.from.empty() && t.from != current_) continue;
        if (!triggers_.count(t.trigger)) continue;
        // Consumed before Play, so the trigger is gone even when the target state is unknown.
        triggers_.erase(t.trigger);
        Play(t.to);
        return;
    }
}

void Animator::Advance(float dt) {
    if (!isActiveAndEnabled()) return;
    if (!triggers_.empty()) FollowTriggers();
    auto state = states_.find(current_);
    // Triggers were followed above, so a finished state can still be left by one.
    if (state == states_.end() || !state->second || finished_) return;

    const unsigned entry = entered_;
    ClipStep step = AdvanceClip(*state->second, time_, dt, gameObject(),
                                [this, entry] { return entered_ == entry && isActiveAndEnabled(); });
    // An event may have played another state, disabled or destroyed this animator.
    if (entered_ != entry || current_.empty() || !IsAlive()) return;
    // Stored only while the same entry is current; otherwise it would overwrite the new state's
    // time.
    time_ = step.time;
    if (!step.ended) return;
    finished_ = true;
    auto exit = exits_.find(current_);
    if (exit != exits_.end()) Play(exit->second);
}

void Animator::ApplyPose() {
    auto state = states_.find(current_);
    if (state != states_.end() && state->second) ApplyClip(*state->second, time_, gameObject());
}

}  // namespace engine
