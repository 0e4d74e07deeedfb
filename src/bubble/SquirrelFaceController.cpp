/*
 * Hops the face to its local target when it is enabled, then plays an end clip, waits and destroys
 * the object. OnEnable passes Finish along as the follow-up sequence, and tweenToLocal starts it
 * only after arrival.
 */
#include "bubble/SquirrelFaceController.h"

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"

namespace {
constexpr float kSnapDistance = 0.1f;
constexpr float kDistanceDivisor = 70;
constexpr float kEndWait = 5.0f;
}  // namespace

void SquirrelFaceController::OnEnable() {
    const engine::Vec3 here = transform().position();
    const float d = engine::Vec2::Distance(here.xy(), targetPosition.xy());
    moveToLocal(targetPosition, d / kDistanceDivisor, {}, Finish());
}

void SquirrelFaceController::moveToLocal(engine::Vec3 destination, float duration, engine::Vec3 manipulate,
                                         engine::Sequence nextAction) {
    // This also cancels a Finish that is still waiting, so enabling the face again during the wait
    // gives it a new hop and a full new wait.
    StopAllSequences();
    StartSequence(tweenToLocal(destination, duration, manipulate, std::move(nextAction)));
}

engine::Sequence SquirrelFaceController::tweenToLocal(engine::Vec3 destination, float /*speed*/,
                                                      engine::Vec3 /*manipulate*/,
                                                      engine::Sequence nextAction) {
    float elapsed = 0;
    const engine::Vec3 start = transform().localPosition;
    // The elapsed seconds serve directly as the path fraction. A hop of 2 units snaps to its end
    // once 0.1 unit remains, at about 0.95 s.
    while (engine::Vec3::Distance(transform().localPosition, destination) >= kSnapDistance) {
        elapsed += engine::Time::deltaTime();
        transform().localPosition = engine::Vec3::Lerp(start, destination, engine::Clamp01(elapsed));
        co_await engine::NextFrame();
    }
    transform().localPosition = destination;
    StartSequence(std::move(nextAction));
}

engine::Sequence SquirrelFaceController::Finish() {
    // The animator is optional; without one the face still waits and is destroyed.
    if (auto* animator = gameObject().GetComponent<engine::Animator>()) animator->Play("End");
    co_await engine::WaitSeconds(kEndWait);
    scene().Destroy(gameObject());
}
