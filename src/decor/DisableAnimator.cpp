/*
 * Looks up the object's two kinds of animator at start and maps event names from clips to
 * switching them off or destroying the object.
 */
#include "decor/DisableAnimator.h"

#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

void DisableAnimator::Start() {
    animator = gameObject().GetComponent<engine::Animator>();
    animationA = gameObject().GetComponent<engine::Animation>();
}

void DisableAnimator::disableAnimator() {
    if (animator) animator->SetEnabled(false);
    if (animationA) animationA->SetEnabled(false);
}

void DisableAnimator::Suicide() {
    scene().Destroy(gameObject(), 0.1f);
}

// Names are matched exactly, and false reports that the event was not handled here.
bool DisableAnimator::OnAnimationEvent(const std::string& function) {
    if (function == "disableAnimator") {
        disableAnimator();
        return true;
    }
    if (function == "Suicide") {
        Suicide();
        return true;
    }
    return false;
}
