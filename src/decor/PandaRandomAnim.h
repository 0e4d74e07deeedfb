#pragma once
// Idle life for a character: every timeLimit frames (drawn once, 100 to 129) it plays
// "state1" or "state2" once on track 0 of its skeleton.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace engine {
class SkeletonAnimation;
}

class PandaRandomAnim : public engine::Component {
public:
    engine::Ref<engine::SkeletonAnimation> skeletonAnim;
    int time = 0;
    int timeLimit = 0;

    void Start() override;
    void Update() override;
};
