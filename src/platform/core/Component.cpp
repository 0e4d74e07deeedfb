/*
 * Keeps a component's hooks in step with its own enabled flag and its object's active state.
 * Changes go through RefreshEnabledState, which compares the wanted state with the last one
 * notified, so OnEnable and OnDisable alternate. RunAwake has to come first, since nothing is
 * notified before it. RunDestroy closes the cycle, after which the other lifecycle calls do
 * nothing.
 */
#include "platform/core/Component.h"

#include "platform/core/EngineContext.h"
#include "platform/core/GameObject.h"
#include "platform/core/SequenceScheduler.h"

namespace engine {

Transform& Component::transform() const {
    return owner_->transform();
}
Scene& Component::scene() const {
    return owner_->scene();
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && owner_ && owner_->activeInHierarchy();
}

void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    RefreshEnabledState();
}

void Component::RunAwake() {
    if (awoken_ || destroyed_) return;
    awoken_ = true;
    Awake();
}

void Component::RefreshEnabledState() {
    if (!awoken_ || destroyed_) return;
    bool shouldBeEnabled = enabled_ && owner_->activeInHierarchy();
    if (shouldBeEnabled && !enableNotified_) {
        // Set before the hook runs, so a hook that calls SetEnabled re-enters with the flag
        // already current and OnEnable isn't repeated.
        enableNotified_ = true;
        OnEnable();
    } else if (!shouldBeEnabled && enableNotified_) {
        enableNotified_ = false;
        OnDisable();
        // Sequences end when the object goes inactive; a merely disabled component keeps them.
        if (!owner_->activeInHierarchy()) StopAllSequences();
    }
}

void Component::RunDestroy() {
    if (destroyed_) return;
    if (enableNotified_) {
        enableNotified_ = false;
        OnDisable();
    }
    if (awoken_) OnDestroy();
    destroyed_ = true;
    // Comes after the hooks and after destroyed_ is set: sequences begun in OnDisable or OnDestroy
    // are ended too, and StartSequence now returns an empty handle.
    StopAllSequences();
    Invalidate();
}

SequenceHandle Component::StartSequence(Sequence sequence) {
    if (destroyed_ || !owner_->activeInHierarchy()) return {};
    return EngineContext::Current().sequences().Start(*this, std::move(sequence));
}

void Component::StopSequence(const SequenceHandle& handle) {
    EngineContext::Current().sequences().Stop(handle);
}

void Component::StopAllSequences() {
    // Destruction can reach this when no engine is current, so a null context is accepted here,
    // unlike in StopSequence.
    if (EngineContext* engine = EngineContext::CurrentOrNull()) engine->sequences().StopAll(*this);
}

}  // namespace engine
