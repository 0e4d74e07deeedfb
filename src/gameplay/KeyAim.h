#pragma once
// The aim of the desktop keys: the arrows (or a pad's d-pad and stick) turn it, space or enter
// throws along it. A tap of an arrow turns the aim one fine step; held past HOLD_FRAMES it turns
// every frame, from the fine step speeding up by SPEEDUP a frame to FASTEST. With Shift held it
// keeps to fine steps. The keys may turn it as far as a touch in the aiming area could aim.
#include <functional>

#include "platform/core/Math.h"

class KeyAim {
public:
    // In degrees and frames.
    static constexpr float STEP = 0.25f;
    static constexpr int HOLD_FRAMES = 8;
    static constexpr float SPEEDUP = 0.06f;
    static constexpr float FASTEST = 2.0f;
    static constexpr float FINE_STEP = 0.1f;

    /// The aim in degrees (90 is straight up); a touch that aims moves it too.
    float angle = 90;

    /// Degrees the keys turn the aim in this frame, to the left positive (reads the keys).
    float Turn();
    /// Finds the limits once: the angles, seen from `origin`, of the rays that cross the area
    /// `inArea` tells points of. An area out of reach keeps the default limits.
    void FindLimits(engine::Vec3 origin, const std::function<bool(engine::Vec3)>& inArea);
    /// The aim kept within the limits.
    float Clamped(float degrees) const;

private:
    /// Frames the current aiming key has been held (0: none held).
    int heldFrames = 0;
    bool limitsFound = false;
    float min = 10;
    float max = 170;
};
