/*
 * Start draws the limit that Update counts frames against; the count restarts even without a
 * skeleton, so the rhythm stays the same.
 */
#include "decor/PandaRandomAnim.h"

#include "platform/core/Random.h"
#include "platform/skeleton/SkeletonAnimation.h"

void PandaRandomAnim::Start() {
    timeLimit = engine::Random::Range(100, 130);
}

void PandaRandomAnim::Update() {
    ++time;
    if (time != timeLimit) return;
    const char* clip = engine::Random::Range(0, 2) == 0 ? "state1" : "state2";
    if (skeletonAnim) skeletonAnim->AnimationState().SetAnimation(0, clip, false);
    time = 0;
}
