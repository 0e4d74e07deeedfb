#pragma once
// Advances every enabled Animator and Animation (those of the persistent and the active scene)
// once per frame, after the components' Update and the frame's sequences. They join the
// service while they are enabled, so a frame costs nothing for the other components; add the
// service before the first scene loads.
#include <vector>

#include "platform/core/Service.h"

namespace engine {

class Animation;
class Animator;

class AnimationService : public Service {
public:
    void Update(float dt) override;

    /// Called by Animator and Animation from OnEnable and OnDisable.
    void Track(Animator& animator) { tracked_.push_back({&animator, nullptr}); }
    void Track(Animation& animation) { tracked_.push_back({nullptr, &animation}); }
    void Untrack(const void* animated);
    int trackedCount() const;

    /// The engine's animation service, or nullptr when it has none.
    static AnimationService* Current();

private:
    struct Entry {
        Animator* animator;
        Animation* animation;
        const void* id() const { return animator ? static_cast<const void*>(animator) : animation; }
    };
    std::vector<Entry> tracked_;  ///< in the order they were enabled; emptied slots go next frame
};

}  // namespace engine
