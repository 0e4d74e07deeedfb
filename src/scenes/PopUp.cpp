/*
 * Shows and hides an object by tweening its scale, cancelling its earlier tweens first so that In
 * and Out do not pull against each other.
 */
#include "scenes/PopUp.h"

#include "platform/core/Object.h"
#include "platform/tween/Tween.h"

namespace PopUp {

void In(engine::GameObject& object) {
    engine::Tween::CancelAll(object);
    object.transform().localScale = {0, 0, 0};
    object.SetActive(true);
    const engine::TweenHandle pop =
        engine::Tween::Scale(object, {.to = {1, 1, 1}, .seconds = IN_SECONDS, .ease = engine::Ease::OutBack});
    // Without a running tween the object would stay at scale zero.
    if (!pop.running()) object.transform().localScale = {1, 1, 1};
}

void Out(engine::GameObject& object) {
    engine::Tween::CancelAll(object);
    // The object may be gone when the tween ends, so the callback holds a reference it can test.
    engine::Ref<engine::GameObject> target(object);
    const engine::TweenHandle pop = engine::Tween::Scale(
        object,
        {.to = {0, 0, 0}, .seconds = OUT_SECONDS, .ease = engine::Ease::InBack, .onComplete = [target] {
             if (target) target->SetActive(false);
         }});
    // With no tween running, the object is hidden at once.
    if (!pop.running()) object.SetActive(false);
}

}  // namespace PopUp
