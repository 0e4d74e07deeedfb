// The flight step with its wall bounces, and the glide of a queued bubble.
#include <cmath>

#include "BubbleSceneFixture.h"

namespace {

// The controller's motion check: the first wall that the position is past.
int WallCheck(engine::Vec3 p, Bubble&) {
    // The margin moves each limit inwards by half a radius, so a bubble counts as past a wall
    // before its centre reaches it.
    const float margin = Bubble::BUBBLE_RADIUS * 0.5f;
    // The side walls are tested first, so a position in the upper right corner gives 2 and not 3.
    if (p.x < GameplayController::LeftWall + margin) return 1;
    if (p.x > GameplayController::RightWall - margin) return 2;
    if (p.y > GameplayController::TopWall - margin) return 3;
    if (p.y < GameplayController::BotWall + margin) return 4;
    return 0;
}

}  // namespace

class BubbleFlightTest : public BubbleSceneFixture {
protected:
    // The bubble has no parent, so its position is in world space. No frame runs here: a test
    // moves the bubble by calling UpdateMove itself, one step per call. With withCheck false no
    // delegate is set, and the bubble knows no walls.
    Bubble& Thrown(engine::Vec3 from, engine::Vec2 velocity, bool withCheck = true) {
        Bubble& b = *scene().Instantiate(BubblePrefab);
        b.SetBubbleColor(3, false);
        b.transform().SetPosition(from);
        b.velocity = velocity;
        b.isMoving = true;
        if (withCheck) b.SetMotionDelegate(WallCheck);
        return b;
    }
};

// Velocity is a distance per step, not per second: (0, 0) with (0.1, 0.2) ends at (0.1, 0.2) after
// one call.
TEST_F(BubbleFlightTest, OneStepMovesAndBouncesOffTheSideWalls) {
    struct Case {
        const char* what;
        engine::Vec3 from;
        engine::Vec2 velocity;
        engine::Vec3 to;
        float velocityX;
    };
    // At the right wall 1.9 + 0.2 would give x = 2.1, but the bounce puts the bubble at 1.9875 and
    // turns the x velocity to -0.2. On the left -2.15 becomes -2.0275. The y part of the step is
    // kept in both cases.
    const Case cases[] = {
        {"inside", {0, 0}, {0.1f, 0.2f}, {0.1f, 0.2f}, 0.1f},
        {"right wall", {1.9f, 0}, {0.2f, 0.1f}, {1.9875f, 0.1f}, -0.2f},
        {"left wall", {-1.95f, 1}, {-0.2f, 0.1f}, {-2.0275f, 1.1f}, 0.2f},
        {"top: nothing", {0, 3.9f}, {0.05f, 0.1f}, {0.05f, 4.0f}, 0.05f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bubble& b = Thrown(c.from, c.velocity);
        b.UpdateMove();
        engine::Vec3 p = b.transform().position();
        EXPECT_NEAR(p.x, c.to.x, 1e-5f);
        EXPECT_NEAR(p.y, c.to.y, 1e-5f);
        EXPECT_FLOAT_EQ(b.velocity.x, c.velocityX);
        EXPECT_FLOAT_EQ(b.velocity.y, c.velocity.y);
        EXPECT_FALSE(b.markedToKill);
    }
}

// Fifty steps of 0.125 carry the bubble from y = -3 to 3.25, while x has to stay exactly where it
// was thrown.
TEST_F(BubbleFlightTest, ABubbleThrownStraightUpNeverBounces) {
    Bubble& b = Thrown({0.3f, -3}, {0, 0.125f});
    for (int i = 0; i < 50; ++i) b.UpdateMove();
    EXPECT_FLOAT_EQ(b.transform().position().x, 0.3f);
    EXPECT_FLOAT_EQ(b.velocity.x, 0);
}

// The walls leave a width of 4.015, so a crossing at 0.3 per step takes about 14 steps. With the
// first bounce near step 7, a hundred steps give about seven bounces, one more than the test asks
// for. The climb of 0.05 per step ends at y = 2.
TEST_F(BubbleFlightTest, ABubbleZigzagsBetweenTheWallsWithTheSameAngle) {
    Bubble& b = Thrown({0, -3}, {0.3f, 0.05f});
    int bounces = 0;
    // Starts at 1 because the bubble is thrown to the right; a wrong start value would count a
    // bounce on the first step.
    float lastSign = 1;
    for (int i = 0; i < 100; ++i) {
        b.UpdateMove();
        float x = b.transform().position().x;
        EXPECT_GE(x, -2.0275f - 1e-4f);
        EXPECT_LE(x, 1.9875f + 1e-4f);
        EXPECT_FLOAT_EQ(std::fabs(b.velocity.x), 0.3f);
        // A bounce is seen as a change of sign of the x velocity. The sign is flipped along with
        // the count, so the next bounce is awaited in the other direction.
        if (std::copysign(1.0f, b.velocity.x) != lastSign) ++bounces, lastSign = -lastSign;
    }
    EXPECT_GE(bounces, 6);
}

TEST_F(BubbleFlightTest, NoStepWhileNotMovingAndNoBounceWithoutACheck) {
    Bubble& resting = Thrown({0, 0}, {0.1f, 0.1f});
    resting.isMoving = false;
    resting.UpdateMove();
    EXPECT_EQ(resting.transform().position(), (engine::Vec3{0, 0}));

    // This bubble starts beyond the place where a right bounce would put it, yet without a
    // delegate it just goes on from 2.1 to 2.3.
    Bubble& unchecked = Thrown({2.1f, 0}, {0.2f, 0}, false);
    unchecked.UpdateMove();
    EXPECT_NEAR(unchecked.transform().position().x, 2.3f, 1e-5f);
    EXPECT_FLOAT_EQ(unchecked.velocity.x, 0.2f);
}

// The step ends at y = -3.825. The burst begins inside UpdateMove: the mark is set and the
// movement stopped before a frame has run.
TEST_F(BubbleFlightTest, LeavingThroughTheBottomStartsTheBurst) {
    Bubble& b = Thrown({0, -3.7f}, {0, -0.125f});
    b.UpdateMove();
    EXPECT_TRUE(b.markedToKill);
    EXPECT_FALSE(b.isMoving);
}

using BubbleGlideTest = BubbleSceneFixture;

// The way is about 0.036 units long, short enough to skip the glide. The given time and lift have
// no effect then, and isMoving is false when moveTo returns.
TEST_F(BubbleGlideTest, AGlideNearItsDestinationSnapsAtOnce) {
    Bubble& b = MakeBubble(1, {1, 1});
    engine.Frames(1);
    b.moveTo({1.03f, 1.02f, 0}, 0.3f, {0, 2.5f, 0});
    EXPECT_EQ(b.transform().position(), (engine::Vec3{1.03f, 1.02f, 0}));
    EXPECT_FALSE(b.isMoving);
}

// 0.2 s are 12 frames at 60 per second, and the bounds allow for a frame or two either way. The
// end position is compared exactly, so the glide must finish on the destination itself and not on
// a rounded sum of steps.
TEST_F(BubbleGlideTest, AStraightGlideEndsExactlyAtItsDestination) {
    Bubble& b = MakeBubble(1, {0, -3});
    engine.Frames(1);
    const engine::Vec3 to{1, -2, 0};
    b.moveTo(to, 0.2f, {});
    EXPECT_TRUE(b.isMoving);
    int frames = 0;
    // The limit of 30 frames keeps a glide that never ends from hanging the test.
    while (b.isMoving && frames < 30) {
        engine::Vec3 p = b.transform().position();
        EXPECT_NEAR(p.y - (-3), p.x, 1e-4f);  // on the straight line from (0, -3) to (1, -2)
        engine.Frames(1);
        ++frames;
    }
    EXPECT_LE(frames, 13);
    EXPECT_GE(frames, 10);
    EXPECT_EQ(b.transform().position(), to);
}

// The peak fits a lift of 2.5 units per second acting for half of the 0.3 s: 2.5 * 0.15 = 0.375.
// The height is sampled once per frame and can miss the exact top, hence the tolerance.
TEST_F(BubbleGlideTest, TheLiftPeaksHalfWayAndASecondGlideTakesOver) {
    Bubble& b = MakeBubble(1, {0, 0});
    engine.Frames(1);
    b.moveTo({2, 0, 0}, 0.3f, {0, 2.5f, 0});
    float highest = 0;
    for (int i = 0; i < 20; ++i) {
        highest = std::max(highest, b.transform().position().y);
        engine.Frames(1);
    }
    EXPECT_NEAR(highest, 0.375f, 0.03f);
    EXPECT_EQ(b.transform().position(), (engine::Vec3{2, 0, 0}));

    b.moveTo({0, 0, 0}, 0.3f, {});
    engine.Frames(5);
    const engine::Vec3 midway = b.transform().position();
    // Called while the first glide is still under way. If both went on, they would pull the bubble
    // towards x = 0 and x = 2 at once.
    b.moveTo({2, -1, 0}, 0.3f, {});
    engine.Frames(1);
    // The second glide starts from where the first one stopped.
    engine::Vec3 p = b.transform().position();
    EXPECT_GT(p.x, midway.x);
    EXPECT_LT(p.y, 0);
    engine.Frames(25);
    EXPECT_EQ(b.transform().position(), (engine::Vec3{2, -1, 0}));
}
