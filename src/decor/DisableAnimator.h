#pragma once
// Operations for its object's clips to call by name at their events: "disableAnimator" stops
// the object's animators (a one-shot intro then leaves the object alone), "Suicide" destroys
// the object 0.1 s later (a one-shot effect).
#include <string>

#include "platform/anim/AnimationClip.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace engine {
class Animation;
class Animator;
}  // namespace engine

class DisableAnimator : public engine::Component, public engine::AnimationEventReceiver {
public:
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Animation> animationA;

    void Start() override;
    void disableAnimator();
    void Suicide();
    bool OnAnimationEvent(const std::string& function) override;
};
