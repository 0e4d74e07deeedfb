// The one wall rule and the flight step.
#include <gtest/gtest.h>

#include "play/Flight.h"

namespace {
using namespace play::flight;

TEST(PlayFlight, APointPastASideMarginStandsOnItWithItsSidewaysSpeedTurned) {
    struct Case {
        float x, vx;
        bool bounced;
        float xAfter, vxAfter;
    };
    const Case cases[] = {
        {0.0f, 0.1f, false, 0.0f, 0.1f},
        {LEFT_TURN, -0.1f, false, LEFT_TURN, -0.1f},        // on the margin is still inside
        {LEFT_TURN - 0.05f, -0.1f, true, LEFT_TURN, 0.1f},  // the overshoot is dropped
        {RIGHT_TURN + 0.3f, 0.2f, true, RIGHT_TURN, -0.2f},
        {RIGHT_TURN + 0.3f, -0.2f, true, RIGHT_TURN, 0.2f},  // a step back turns the same way
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        float x = c.x, vx = c.vx;
        EXPECT_EQ(Bounce(x, vx), c.bounced);
        EXPECT_EQ(x, c.xAfter);
        EXPECT_EQ(vx, c.vxAfter);
    }
}

TEST(PlayFlight, AThrowCrossesTheFieldBouncingAndIsLostOnlyBelowTheBottomLine) {
    // Straight up at the divisor 1 climbs a unit a frame; a flat throw to the left bounces.
    engine::Vec3 v = Velocity(90, 0);
    EXPECT_NEAR(v.x, 0, 1e-6);
    EXPECT_NEAR(v.y, 1, 1e-6);
    engine::Vec3 p{0, 0, 0};
    v = Velocity(170, 10);
    for (int frame = 0; frame < 40; ++frame) ASSERT_TRUE(Step(p, v));
    EXPECT_GT(v.x, 0);  // it met the left wall and turned
    EXPECT_GE(p.x, LEFT_TURN);
    engine::Vec3 down{0, BOTTOM_LINE + 0.05f, 0}, fall{0, -0.1f, 0};
    EXPECT_FALSE(Step(down, fall));
    EXPECT_EQ(Locate(0, BOTTOM_LINE - 0.01f), Where::BelowBottom);
    EXPECT_EQ(Locate(LEFT_TURN - 0.01f, BOTTOM_LINE - 0.01f), Where::PastLeft);  // sides first
    EXPECT_NEAR(AimAngle({0, 0, 0}, {-1, 1, 0}), 135, 1e-4);
}

}  // namespace
