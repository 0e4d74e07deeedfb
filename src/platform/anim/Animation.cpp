/*
 * Plays one named clip at a time by moving its stored time forward or back. Play selects a state,
 * and Advance passes that state's time to AdvanceClip, which poses the object and fires events.
 * Those events may call Play or Stop, so both bump a counter that Advance compares before it
 * stores the result.
 */
#include "platform/anim/Animation.h"

#include "platform/anim/AnimationService.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace engine {

void Animation::AddClip(ClipPtr added) {
    if (!added) return;
    // Replacing a clip of the same name keeps that state's time and speed.
    states_[added->name].clip = std::move(added);
}

// States live in a std::map, so playing_ and the pointers returned here stay valid when more clips
// are added.
AnimationState* Animation::Find(const std::string& name) {
    // The default clip counts as added without an AddClip.
    if (clip && clip->name == name && !states_.count(name)) states_[name].clip = clip;
    auto it = states_.find(name);
    return it == states_.end() ? nullptr : &it->second;
}

AnimationState* Animation::operator[](const std::string& name) {
    return Find(name);
}

bool Animation::Play() {
    if (!clip) {
        Log::Write("Animation on " + gameObject().name + ": no default clip to play");
        return false;
    }
    return Play(clip->name);
}

bool Animation::Play(const std::string& name) {
    AnimationState* state = Find(name);
    if (!state || !state->clip) {
        Log::Write("Animation on " + gameObject().name + ": no clip " + name);
        return false;
    }
    playing_ = state;
    ++plays_;
    return true;
}

void Animation::Stop() {
    if (playing_) playing_->time = 0;
    playing_ = nullptr;
    ++plays_;
}

bool Animation::IsPlaying(const std::string& name) const {
    return playing_ && playing_->clip && playing_->clip->name == name;
}

void Animation::OnEnable() {
    if (AnimationService* service = AnimationService::Current()) service->Track(*this);
    if (!playAutomatically || !clip) return;
    // Disabling leaves the time where it was and Play resumes from there, so an automatic start
    // has to rewind first.
    if (AnimationState* state = Find(clip->name)) state->time = 0;
    Play();
}

void Animation::OnDisable() {
    if (AnimationService* service = AnimationService::Current()) service->Untrack(this);
}

void Animation::Advance(float dt) {
    if (!playing_ || !isActiveAndEnabled()) return;
    AnimationState& state = *playing_;
    const unsigned play = plays_;
    ClipStep step = AdvanceClip(*state.clip, state.time, dt * state.speed, gameObject(),
                                [this, play] { return plays_ == play && isActiveAndEnabled(); });
    // The result is dropped if an event changed playback; storing it would overwrite the time that
    // the event's Play or Stop left.
    if (plays_ != play || !IsAlive()) return;  // an event played, stopped or destroyed
    state.time = step.ended ? 0 : step.time;
    if (step.ended) playing_ = nullptr;
}

}  // namespace engine
