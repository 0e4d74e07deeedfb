/*
 * Drives a small state machine by direct plays, triggers and ended clips, and checks the current
 * state, its time and the pose it gives the object. The tests share one builder for the animator,
 * and the engine advances it by 1/60 s a frame. A direct play changes the state at once, while a
 * trigger is checked after a frame has run. The last test covers which states survive disabling.
 */
#include "platform/anim/Animator.h"

#include "AnimFixture.h"
#include "platform/core/Log.h"

using namespace engine;
using anim_test::MakeClip;
using anim_test::Ramp;

namespace {

class AnimatorTest : public anim_test::AnimFixture {
protected:
    /// idle (looping, x 0 -> 1 over 1 s), touched (0.25 s, scale 1 -> 2), dead (0.25 s, alpha of nothing).
    Animator& MakeAnimator() {
        return *scene().Instantiate([](Scene& s) {
            auto& a = s.CreateObject("part").AddComponent<Animator>();
            // Has to stay the first state added, since the tests expect to begin in it.
            a.AddState("idle", MakeClip("idle", 1, true, {Ramp(AnimProperty::PositionX, 0, 1)}));
            a.AddState("touched",
                       MakeClip("touched", 0.25f, false, {Ramp(AnimProperty::Scale, 1, 2, 0.25f)}));
            a.AddState("dead", MakeClip("dead", 0.25f, false, {Ramp(AnimProperty::Rotation, 0, 90, 0.25f)}));
            // The arguments are state, trigger and target. The empty state name in the next call
            // matches any state, and the exit transition needs no trigger: it is taken once the
            // clip has ended.
            a.AddTransition("idle", "Touch", "touched");
            a.AddTransition("", "Die", "dead");
            a.AddExitTransition("touched", "idle");
            return &a;
        });
    }
};

TEST_F(AnimatorTest, EntersTheDefaultStateOnEnableAndPlaysStatesFromTheStart) {
    Animator& a = MakeAnimator();
    EXPECT_EQ(a.currentState(), "idle") << "the first state added is the default";
    engine.Frames(15);
    EXPECT_NEAR(a.stateTime(), 0.25f, 1e-4f);
    EXPECT_NEAR(a.transform().localPosition.x, 0.25f, 1e-4f);

    a.Play("dead");
    EXPECT_EQ(a.currentState(), "dead");
    EXPECT_EQ(a.stateTime(), 0);

    LogCapture log;
    a.Play("nowhere");
    EXPECT_TRUE(log.Contains("no state nowhere"));
    EXPECT_EQ(a.currentState(), "dead");
}

TEST_F(AnimatorTest, TriggersFollowTheirTransitionsAndExitTransitionsFollowAnEndedClip) {
    struct Case {
        const char* start;
        const char* trigger;
        const char* after;  // state one frame after the trigger
    };
    const Case cases[] = {
        {"idle", "Touch", "touched"},  // from this state
        {"touched", "Die", "dead"},    // from any state
        {"dead", "Touch", "dead"},     // no transition: nothing happens
    };
    for (const Case& c : cases) {
        // Each case gets an animator of its own; the earlier ones stay in the scene but are not
        // looked at again.
        Animator& a = MakeAnimator();
        a.Play(c.start);
        a.SetTrigger(c.trigger);
        engine.Frames(1);
        EXPECT_EQ(a.currentState(), c.after) << c.start << " + " << c.trigger;
    }

    Animator& a = MakeAnimator();
    a.SetTrigger("Touch");
    // About 0.17 s of the 0.25 s clip, so the scale is at most two thirds of the way from 1 to 2,
    // yet past 1.5.
    engine.Frames(10);
    EXPECT_EQ(a.currentState(), "touched");
    EXPECT_GT(a.transform().localScale.x, 1.5f);
    engine.Frames(10);  // 0.25 s has passed: the clip ended and its exit transition went back to idle
    EXPECT_EQ(a.currentState(), "idle");

    a.Play("dead");
    // 0.5 s is twice the clip's length, so the state would have changed by now if anything led out
    // of it. The rotation stays at its last key, 90.
    engine.Frames(30);
    EXPECT_EQ(a.currentState(), "dead") << "no exit transition: the ended clip holds";
    EXPECT_FLOAT_EQ(a.transform().localRotation, 90);
}

TEST_F(AnimatorTest, ADisabledAnimatorNeitherAdvancesNorAppliesAndStartsAnewWhenEnabled) {
    Animator& a = MakeAnimator();
    engine.Frames(6);
    a.SetEnabled(false);
    Vec3 held = a.transform().localPosition;
    // Neither this state's scale ramp nor the idle one's x may move the object in the 6 frames
    // that follow.
    a.Play("touched");
    engine.Frames(6);
    EXPECT_EQ(a.transform().localPosition, held);
    EXPECT_EQ(a.transform().localScale, (Vec3{1, 1, 1})) << "a disabled animator does not apply";
    EXPECT_EQ(a.stateTime(), 0);
    // The scene has just this one animator, so nothing else adds to the count.
    EXPECT_EQ(engine->GetService<AnimationService>()->trackedCount(), 0) << "the service skips it at no cost";

    a.SetEnabled(true);
    EXPECT_EQ(a.currentState(), "touched") << "the state played while disabled is kept";
    // Here "touched" was current before the disable, not played during it, and so it is dropped.
    a.SetEnabled(false);
    a.SetEnabled(true);
    EXPECT_EQ(a.currentState(), "idle") << "disabling forgets the state; enabling enters the default";

    // With the flag set, the state survives. Deactivating the whole object stands in for
    // SetEnabled here, so the flag is checked for that way of disabling too.
    a.keepStateOnDisable = true;
    a.Play("touched");
    a.gameObject().SetActive(false);
    a.gameObject().SetActive(true);
    EXPECT_EQ(a.currentState(), "touched");
}

}  // namespace
