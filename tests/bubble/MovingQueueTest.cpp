// The glide mover: its glides and the running total of glided time.
#include "bubble/MovingQueue.h"
#include "support/HeadlessEngine.h"

#include <gtest/gtest.h>

// A glide moves the mover's object to a target over a given time and adds the time it spends to a
// running total. Each test starts a glide with moveTo, lets frames pass, and may cut it or start
// another before it ends. Then it compares the position, and in two of the tests the total as
// well.
class MovingQueueTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine->RegisterScene("S", [](engine::Scene&) {});
        engine->LoadScene("S");
        mover = &engine->ActiveScene().CreateObject("Camera").AddComponent<MovingQueue>();
        engine.Frames(1);  // so that frame time is running
    }
    engine::Vec3 Position() { return mover->transform().position(); }

    testing_support::HeadlessEngine engine;
    // Borrowed from the scene, so it is valid as long as the engine above keeps that scene loaded.
    MovingQueue* mover = nullptr;
};

TEST_F(MovingQueueTest, ACutGlideKeepsItsTimeAndALaterGlideAddsToIt) {
    mover->moveTo({0, -6, 0}, 1.0f);
    engine.Frames(29);  // the first step ran at once: 30 steps
    mover->StopAllSequences();
    EXPECT_NEAR(mover->TimeMoved, 0.5f, 1e-4f);
    const engine::Vec3 cut = Position();
    EXPECT_NEAR(cut.y, -3.0f, 1e-3f);
    // These frames show that a stopped glide leaves nothing running that could still move the
    // object.
    engine.Frames(5);
    EXPECT_EQ(Position(), cut);

    mover->moveTo({0, 0, 0}, 0.5f);
    // The glide needs 30 frames and gets 40. It ends exactly on its target, while the total may be
    // a frame or so off, hence the wider tolerance.
    engine.Frames(40);
    EXPECT_EQ(Position(), (engine::Vec3{0, 0, 0}));
    EXPECT_NEAR(mover->TimeMoved, 0.5f + 0.5f, 0.05f);
}

TEST_F(MovingQueueTest, ShortAndZeroGlidesSnapAtOnceAndAddNothing) {
    mover->moveTo({0.03f, 0.03f, 0}, 1.0f);
    EXPECT_EQ(Position(), (engine::Vec3{0.03f, 0.03f, 0}));
    // The way is about 2.8 units here, so it is the zero time and not a short distance that makes
    // it snap.
    mover->moveTo({2, 2, 0}, 0);
    EXPECT_EQ(Position(), (engine::Vec3{2, 2, 0}));
    EXPECT_EQ(mover->TimeMoved, 0);
}

TEST_F(MovingQueueTest, ASecondGlideTakesOverFromWhereTheFirstIs) {
    mover->moveTo({4, 0, 0}, 1.0f);
    engine.Frames(14);
    const float x = Position().x;
    // Fifteen steps of the 60 have run, so x is about 4 * 0.25 = 1. The new target keeps this x,
    // so a leftover of the first glide would show up as a sideways shift.
    mover->moveTo({x, 3, 0}, 0.5f);
    engine.Frames(40);
    EXPECT_EQ(Position(), (engine::Vec3{x, 3, 0}));
    EXPECT_NEAR(x, 1.0f, 0.01f);
}
