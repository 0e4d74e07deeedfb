#pragma once
// The throwing cat as a skeletal rig: its bones (from the cat_*.svg parts) and its four
// animations, "state1" stand (loop), "state2" throw, "state3" win (loop), "state4" lose.
#include "platform/core/Math.h"
#include "platform/skeleton/SkeletonData.h"

class CatRig {
public:
    /// Where the loaded bubble sits, from the body's pivot (the cat's feet), in world units.
    static constexpr engine::Vec2 HOLD_OFFSET{0, 1.82f};
    /// Draw order of the tail; every other part draws at LOADED_BUBBLE_ORDER + 1 or higher, so
    /// a bubble drawn at LOADED_BUBBLE_ORDER sits between the tail and the paws.
    static constexpr int LOADED_BUBBLE_ORDER = 1;

    /// The rig, built once and shared by every cat.
    static engine::SkeletonDataPtr Data();

private:
    static engine::SkeletonDataPtr Build();
};
