// The endless field's drift, frame by frame.
#include <gtest/gtest.h>

#include "play/Drift.h"

namespace {
using namespace play::drift;

TEST(PlayDrift, EachPhaseMovesTheFieldAsTheBotForesees) {
    struct Case {
        const char* what;
        State state;
        float lowest;
        float rise;
        bool warning;
    };
    const Case cases[] = {
        {"creeps", {}, 2, -CREEP_STEP, false},
        {"creeps slowly when low", {}, 0.5f, -CREEP_LOW_STEP, false},
        {"stands in danger", {}, BOTTOM_LIMIT - 0.1f, 0, true},
        {"is pulled down", {.pullDownTime = 0.1f}, 5, -PULL_DOWN_STEP, false},
        {"rises on a move-back, calming the danger",
         {.moveBackTime = 1, .dangerTimer = 3, .onWarning = true},
         -2,
         MOVE_BACK_STEP,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        State s = c.state;
        // Asked before Advance, which works on the same state and changes its warning; asked
        // afterwards, the forecast would be for the next frame. It counts downwards as positive,
        // so a creep down by CREEP_STEP is a rise of -CREEP_STEP.
        EXPECT_EQ(DownPerFrame(s, c.lowest), -c.rise);
        const Frame f = Advance(s, c.lowest, 1 / 60.0f);
        EXPECT_EQ(f.rise, c.rise);
        EXPECT_EQ(s.onWarning, c.warning);
        EXPECT_FALSE(f.lost);
    }
}

TEST(PlayDrift, AFieldHangingHighIsPulledDownAndTheDangerTimerRunsOutIntoALoss) {
    State high;
    Advance(high, TOP_LIMIT + 1, 1 / 60.0f);
    EXPECT_EQ(high.pullDownTime, PULL_DOWN_TIME);
    State danger;
    int frames = 0;
    while (!Advance(danger, BOTTOM_LIMIT - 1, 0.5f).lost) ASSERT_LT(++frames, 100);
    // The step that loses ends the loop before the increment, so frames is one less than the steps
    // taken: a limit of ten seconds would take twenty half-second steps and count nineteen.
    EXPECT_EQ(frames, static_cast<int>(DANGER_TIME / 0.5f) - 1);
}

}  // namespace
