#pragma once
// What a bubble, a squirrel face or the squirrel counter asks of the game scene's controller.
// The controller (gameplay/) implements it, so bubble code never includes the controller.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {
class Scene;
}

class Bubble;

class BubbleHost : public engine::Component {
public:
    /// The host of a scene, enabled or not: searched for once and then remembered by the
    /// scene while it lives (a scene search for every bubble made building a board quadratic).
    static BubbleHost* Of(engine::Scene& scene);

    /// Adds a burst or fallen bubble's points to the score.
    virtual void GiveBubblePoint(int p) = 0;
    /// A blank bubble burst: one shot goes, taken from the queue at `point`.
    virtual void ReduceShootTrigger(engine::Vec3 point) = 0;
    /// A freed squirrel's face reached the counter.
    virtual void CounterPet() = 0;
    /// A bubble leaves the scene: it must not stay behind on the board's list.
    virtual void ForgetAttachedBubble(Bubble& bubble) = 0;
};
