/*
 * Plays named clips through the Animation component and checks each state's time against the pose
 * it gives the object. The engine steps 60 frames a second, so 15 frames are 0.25 s. Time and
 * speed belong to the clip's state, and the tests set them before Play to start midway or to run
 * backwards.
 */
#include "platform/anim/Animation.h"

#include "AnimFixture.h"
#include "platform/core/Log.h"

using namespace engine;
using anim_test::MakeClip;
using anim_test::Ramp;

namespace {

class AnimationTest : public anim_test::AnimFixture {
protected:
    /// "grow" (the default: scale 0 -> 1 in 1 s) and "spin" (looping, rotation 0 -> 360 in 1 s).
    Animation& MakeAnimation(bool playAutomatically = false) {
        return *scene().Instantiate([playAutomatically](Scene& s) {
            auto& a = s.CreateObject("popup").AddComponent<Animation>();
            // The default clip is set as a field and not passed to AddClip; the tests still find
            // it by its name.
            a.clip = MakeClip("grow", 1, false, {Ramp(AnimProperty::Scale, 0, 1)});
            a.AddClip(MakeClip("spin", 1, true, {Ramp(AnimProperty::Rotation, 0, 360)}));
            a.playAutomatically = playAutomatically;
            return &a;
        });
    }
};

TEST_F(AnimationTest, PlaysClipsByNameWithTimeSpeedAndLength) {
    Animation& a = MakeAnimation();
    ASSERT_NE(a["grow"], nullptr) << "the default clip is known by its name";
    EXPECT_EQ(a["grow"]->length(), 1);
    EXPECT_EQ(a["missing"], nullptr);
    EXPECT_FALSE(a.isPlaying());

    EXPECT_TRUE(a.Play());
    EXPECT_TRUE(a.IsPlaying("grow"));
    engine.Frames(15);
    EXPECT_NEAR(a["grow"]->time, 0.25f, 1e-4f);
    EXPECT_NEAR(a.transform().localScale.x, 0.25f, 1e-4f);

    a["spin"]->speed = 2;
    a["spin"]->time = 0.5f;
    EXPECT_TRUE(a.Play("spin")) << "plays from the state's current time";
    EXPECT_FALSE(a.IsPlaying("grow"));
    // 20 frames at speed 2 are 0.667 s; 0.5 + 0.667 = 1.167, which wraps to 1/6.
    engine.Frames(20);
    EXPECT_NEAR(a["spin"]->time, 1.0f / 6, 1e-4f) << "looping: 0.5 + 20 frames at double speed wraps";

    LogCapture log;
    EXPECT_FALSE(a.Play("missing"));
    EXPECT_TRUE(log.Contains("no clip missing"));
}

TEST_F(AnimationTest, StopsAtTheEndHoldingTheLastPoseAndPlaysBackwardsToZero) {
    Animation& a = MakeAnimation();
    a.Play("grow");
    engine.Frames(70);
    EXPECT_FALSE(a.isPlaying());
    EXPECT_FLOAT_EQ(a.transform().localScale.x, 1) << "the last pose holds";
    EXPECT_EQ(a["grow"]->time, 0) << "rewound, so that the next Play runs it again";

    AnimationState& grow = *a["grow"];
    // The state was rewound to 0, where a backwards play has nothing left to run through, so it is
    // put at the end first.
    grow.time = grow.length();
    grow.speed = -1;
    a.Play("grow");
    engine.Frames(15);
    EXPECT_NEAR(grow.time, 0.75f, 1e-4f) << "backwards, time decreases";
    EXPECT_NEAR(a.transform().localScale.x, 0.75f, 1e-4f);
    // 75 frames in all, 1.25 s, would carry it past the start; it stops there and the time does
    // not go below 0.
    engine.Frames(60);
    EXPECT_FALSE(a.isPlaying());
    EXPECT_EQ(grow.time, 0);
    EXPECT_FLOAT_EQ(a.transform().localScale.x, 0);
}

TEST_F(AnimationTest, PlayAutomaticallyStopAndADisabledComponent) {
    Animation& a = MakeAnimation(true);
    EXPECT_TRUE(a.IsPlaying("grow"));
    engine.Frames(6);
    a.SetEnabled(false);
    float time = a["grow"]->time;
    engine.Frames(6);
    EXPECT_EQ(a["grow"]->time, time) << "a disabled component does not advance";

    a.SetEnabled(true);  // plays the default clip again from its start
    EXPECT_EQ(a["grow"]->time, 0);
    // Moves the time off 0, so that the check after Stop shows a rewind.
    engine.Frames(6);
    a.Stop();
    EXPECT_FALSE(a.isPlaying());
    EXPECT_EQ(a["grow"]->time, 0);
}

}  // namespace
