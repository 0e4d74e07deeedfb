#pragma once
// The endless field's drift on plain numbers: it creeps down (slowly once its lowest bubble is
// low), is pulled down fast when it hangs too high, rises after a move-back, and stops in the
// danger zone, where a timer runs out into a defeat. The endless board plays it frame by frame;
// the bot reads how fast the field is coming down.
#include "play/Flight.h"

namespace play::drift {

// World units per frame.
inline constexpr float MOVE_BACK_STEP = 0.01f;
inline constexpr float PULL_DOWN_STEP = 0.02f;
inline constexpr float CREEP_LOW_STEP = 0.001f;
inline constexpr float CREEP_STEP = 0.005f;
/// Below this height of the lowest bubble the field creeps at the slow step.
inline constexpr float CREEP_SLOW_HEIGHT = 1;
/// Below this height the lowest bubble puts the field in danger.
inline constexpr float BOTTOM_LIMIT = -1;
/// Above this height of the lowest bubble the field is pulled down.
inline constexpr float TOP_LIMIT = Walls::TopLimit;
inline constexpr float DANGER_TIME = 10;
inline constexpr float PULL_DOWN_TIME = 0.2f;

/// The timers of the drift.
struct State {
    float pullDownTime = 0;
    float moveBackTime = 0;  ///< seconds of a move-back (the field rises)
    float dangerTimer = DANGER_TIME;
    bool onWarning = false;
};

/// How far the field comes down this frame (negative while it rises), from the timers and the
/// lowest bubble's height as they stand, without playing the frame.
constexpr float DownPerFrame(const State& s, float lowest) {
    if (s.moveBackTime > 0) return -MOVE_BACK_STEP;
    if (s.pullDownTime > 0) return PULL_DOWN_STEP;
    if (lowest < BOTTOM_LIMIT) return 0;
    return lowest < CREEP_SLOW_HEIGHT ? CREEP_LOW_STEP : CREEP_STEP;
}

/// What one frame of the drift did.
struct Frame {
    float rise = 0;     ///< how far the field moved up (negative: down)
    bool lost = false;  ///< the danger timer ran out
};

/// Plays one frame of `dt` seconds.
constexpr Frame Advance(State& s, float lowest, float dt) {
    Frame f;
    auto calm = [&s] {
        if (!s.onWarning) return;
        s.dangerTimer = DANGER_TIME;
        s.onWarning = false;
    };
    if (s.moveBackTime > 0) {
        s.moveBackTime -= dt;
        f.rise = MOVE_BACK_STEP;
        calm();
    } else if (s.pullDownTime > 0) {
        s.pullDownTime -= dt;
        f.rise = -PULL_DOWN_STEP;
    } else if (lowest < BOTTOM_LIMIT) {
        s.dangerTimer -= dt;
        s.onWarning = true;
        f.lost = s.dangerTimer <= 0;
    } else {
        if (lowest > TOP_LIMIT) s.pullDownTime = PULL_DOWN_TIME;
        f.rise = lowest < CREEP_SLOW_HEIGHT ? -CREEP_LOW_STEP : -CREEP_STEP;
        calm();
    }
    return f;
}

}  // namespace play::drift
