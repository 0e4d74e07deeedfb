#include "platform/anim/AnimationService.h"

#include <algorithm>

#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/engine/Engine.h"

namespace engine {

AnimationService* AnimationService::Current() {
    Engine* engine = Engine::CurrentOrNull();
    return engine ? engine->GetService<AnimationService>() : nullptr;
}

void AnimationService::Untrack(const void* animated) {
    // Only emptied here: this may run while Update walks the list (an event disables an animator).
    for (Entry& entry : tracked_)
        if (entry.id() == animated) entry = {nullptr, nullptr};
}

int AnimationService::trackedCount() const {
    return static_cast<int>(
        std::count_if(tracked_.begin(), tracked_.end(), [](const Entry& e) { return e.id(); }));
}

void AnimationService::Update(float dt) {
    std::erase_if(tracked_, [](const Entry& e) { return !e.id(); });
    // By index and up to the count at the start: an event may enable animators (they join
    // next frame) and disable others (their slots empty).
    const size_t count = tracked_.size();
    for (size_t i = 0; i < count; ++i) {
        Entry entry = tracked_[i];
        if (entry.animator) entry.animator->Advance(dt);
        if (entry.animation) entry.animation->Advance(dt);
    }
}

}  // namespace engine
