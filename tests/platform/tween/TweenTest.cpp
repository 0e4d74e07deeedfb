/*
 * Checks the easing curves on their own, then runs tweens frame by frame through a TweenService on
 * a headless engine. A static Tween call hands the work to the service and returns a handle; the
 * service advances it with the frames, writes the object's transform and calls onComplete at the
 * end. The tests count frames at 60 a second, usually with a few to spare, so that rounding in the
 * summed time cannot decide a result.
 */
#include "platform/tween/Tween.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/tween/TweenService.h"
#include "support/HeadlessEngine.h"

using namespace engine;

namespace {

// The Back curves mirror each other: InBack at 0.5 is 1 - 1.0877 = -0.0877. The quadratic pair
// does the same, with 0.25 and 1 - 0.25 = 0.75.
TEST(TweenCurveTest, CurvesRunFromZeroToOneAndTheBackCurvesOvershoot) {
    const struct {
        Ease ease;
        float middle;  // value at t = 0.5
    } cases[] = {{Ease::Linear, 0.5f},   {Ease::OutBack, 1.0877f}, {Ease::InBack, -0.0877f},
                 {Ease::OutQuad, 0.75f}, {Ease::InQuad, 0.25f},    {Ease::InOutQuad, 0.5f}};
    for (auto c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_NEAR(Tween::Evaluate(c.ease, 0), 0, 1e-6f);
        EXPECT_NEAR(Tween::Evaluate(c.ease, 1), 1, 1e-6f);
        EXPECT_NEAR(Tween::Evaluate(c.ease, 0.5f), c.middle, 1e-3f);
        EXPECT_EQ(Tween::Evaluate(c.ease, 2), Tween::Evaluate(c.ease, 1)) << "t is clamped";
    }
    // The extremes do not lie at t = 0.5, where OutBack is only 1.0877, so the whole range is
    // sampled to find them.
    float highest = 0, lowest = 0;
    for (int i = 0; i <= 100; ++i) {
        highest = std::max(highest, Tween::Evaluate(Ease::OutBack, i / 100.0f));
        lowest = std::min(lowest, Tween::Evaluate(Ease::InBack, i / 100.0f));
    }
    EXPECT_GT(highest, 1.09f) << "OutBack overshoots above 1";
    EXPECT_LT(lowest, -0.09f) << "InBack dips below 0";
}

TEST(TweenWithoutServiceTest, LogsAndDoesNothing) {
    testing_support::HeadlessEngine engine;
    engine->RegisterScene("S", [](Scene&) {});
    engine->LoadScene("S");
    GameObject& o = engine->ActiveScene().CreateObject("o");
    LogCapture log;
    // With no service added, the call still returns a handle that can be asked, but it is not
    // running.
    TweenHandle h = Tween::Scale(o, {.to = {2, 2, 2}});
    EXPECT_FALSE(h.running());
    EXPECT_TRUE(log.Contains("no TweenService"));
}

class TweenTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Without the service every tween call below would only log.
        service = &engine->AddService<TweenService>();
        engine->RegisterScene("S", [](Scene&) {});
        engine->LoadScene("S");
    }
    GameObject& Make(const char* name) { return engine->ActiveScene().CreateObject(name); }

    testing_support::HeadlessEngine engine;
    TweenService* service = nullptr;
};

TEST_F(TweenTest, ScaleAndMoveReachTheirTargetsAndCallOnCompleteOnce) {
    GameObject& o = Make("panel");
    GameObject& parent = Make("parent");
    GameObject& child = engine->ActiveScene().CreateObject("child", &parent.transform());
    // The shifted parent tells a world move from a local one: a local target of (5, 5) would leave
    // the child at (6, 6) in the world.
    parent.transform().localPosition = {1, 1, 0};
    int completed = 0;
    TweenHandle scale =
        Tween::Scale(o, {.to = {3, 3, 1}, .seconds = 0.5f, .onComplete = [&] { ++completed; }});
    Tween::Move(o, {.to = {4, 0, 0}, .seconds = 0.5f});
    Tween::Move(child, {.to = {5, 5, 0}, .seconds = 0.25f, .local = false});

    // 15 frames are 0.25 s, half of the 0.5 s: scale goes from 1 to 3 and stands at 2, x goes from
    // 0 to 4 and stands at 2.
    engine.Frames(15);
    EXPECT_NEAR(o.transform().localScale.x, 2, 1e-3f) << "linear: half way";
    EXPECT_NEAR(o.transform().localPosition.x, 2, 1e-3f);
    EXPECT_TRUE(scale.running());
    engine.Frames(17);
    // Exact equality is meant: a finished tween leaves the target itself, not a value rounded near
    // it.
    EXPECT_EQ(o.transform().localScale, (Vec3{3, 3, 1}));
    EXPECT_EQ(o.transform().localPosition, (Vec3{4, 0, 0}));
    EXPECT_EQ(child.transform().position(), (Vec3{5, 5, 0})) << "a world move";
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(scale.running());
    engine.Frames(10);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(service->runningCount(), 0);
}

TEST_F(TweenTest, ADelayedTweenStartsFromWhereTheObjectIsWhenTheDelayEnds) {
    GameObject& o = Make("o");
    Tween::Move(o, {.to = {10, 0, 0}, .seconds = 0.5f, .ease = Ease::OutBack, .delay = 0.25f});
    engine.Frames(10);
    // Moved at frame 10, while the 15-frame delay still runs, so the start cannot have been read
    // when the tween was created.
    o.transform().localPosition = {6, 0, 0};
    engine.Frames(6);  // the delay has just ended
    // One frame in, t is 1/30 and OutBack is about 0.15, so x is about 6 + 4 * 0.15 = 6.6.
    // Starting from 0 it would be about 1.5.
    EXPECT_GT(o.transform().localPosition.x, 6);
    EXPECT_LT(o.transform().localPosition.x, 7) << "it starts from 6, not from 0";
    float highest = 0;
    for (int i = 0; i < 40; ++i) {
        engine.Frames(1);
        highest = std::max(highest, o.transform().localPosition.x);
    }
    // The overshoot is a share of the distance left: about a tenth of 4, so the peak is near 10.4.
    EXPECT_GT(highest, 10.2f) << "OutBack passes the target before settling";
    EXPECT_EQ(o.transform().localPosition.x, 10);
}

TEST_F(TweenTest, ATweenWhoseObjectIsDestroyedEndsQuietly) {
    GameObject& o = Make("o");
    bool called = false;
    TweenHandle h = Tween::Scale(o, {.to = {2, 2, 2}, .seconds = 0.2f, .onComplete = [&] { called = true; }});
    engine.Frames(3);
    // Frame 3 of 12: the tween is cut short, and its onComplete must not run.
    engine->ActiveScene().Destroy(o);
    engine.Frames(30);
    EXPECT_FALSE(called);
    EXPECT_FALSE(h.running());
}

TEST_F(TweenTest, ANewScaleTweenReplacesTheRunningOneAndCallbacksMayStartAndDestroy) {
    GameObject& menu = Make("menu");
    GameObject& other = Make("other");
    int opened = 0, closed = 0;
    TweenHandle open =
        Tween::Scale(menu, {.to = {1, 1, 1}, .seconds = 0.5f, .onComplete = [&] { ++opened; }});
    TweenHandle slide = Tween::Move(menu, {.to = {0, 3, 0}, .seconds = 0.5f});
    engine.Frames(5);
    // Starting a second Scale on the same object ends the first without its onComplete, which is
    // why opened stays 0.
    Tween::Scale(menu, {.to = {0, 0, 0}, .seconds = 0.2f, .ease = Ease::InBack, .onComplete = [&] {
                            ++closed;
                            // A callback may start a tween and destroy an object with a running tween.
                            Tween::Move(menu, {.to = {9, 9, 0}, .seconds = 0.1f});
                            engine->ActiveScene().DestroyImmediate(other);
                        }});
    Tween::Scale(other, {.to = {5, 5, 5}, .seconds = 5});
    EXPECT_FALSE(open.running()) << "replaced";
    EXPECT_TRUE(slide.running()) << "a Scale does not replace a Move";
    engine.Frames(40);
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(menu.transform().localScale, (Vec3{0, 0, 0}));
    // The callback's Move also has to replace the slide. The slide would otherwise finish later,
    // at frame 30, and leave the menu at (0, 3).
    EXPECT_EQ(menu.transform().localPosition, (Vec3{9, 9, 0}));
    // Only 45 frames have run, far less than the 5 s tween on the destroyed object, so that one
    // ended with its object.
    EXPECT_EQ(service->runningCount(), 0);
}

TEST_F(TweenTest, DelayedCallsCancelAndTimeScale) {
    GameObject& o = Make("o");
    int calls = 0, cancelled = 0;
    Tween::DelayedCall(0.5f, [&] { ++calls; });
    TweenHandle dropped = Tween::DelayedCall(0.2f, [&] { ++cancelled; });
    // Shares the counter with the dropped call, so a single zero covers both ways of cancelling.
    Tween::Scale(o, {.to = {2, 2, 2}, .seconds = 0.2f, .onComplete = [&] { ++cancelled; }});
    Tween::Cancel(dropped);
    Tween::CancelAll(o);
    // 28 frames are 0.47 s, just short of the 0.5 s call; four more take it to 0.53 s.
    engine.Frames(28);
    EXPECT_EQ(calls, 0);
    engine.Frames(4);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(cancelled, 0);
    EXPECT_EQ(o.transform().localScale, (Vec3{1, 1, 1}));

    // At time scale 0 the Move stands still, while the Scale and the call that ignore it finish
    // their 0.1 s within the 10 frames.
    Time::SetTimeScale(0);
    Tween::Move(o, {.to = {1, 0, 0}, .seconds = 0.1f});
    Tween::Scale(o, {.to = {3, 3, 3}, .seconds = 0.1f, .ignoreTimeScale = true});
    Tween::DelayedCall(
        0.1f, [&] { ++calls; }, true);
    engine.Frames(10);
    EXPECT_EQ(o.transform().localPosition.x, 0) << "paused by the time scale";
    EXPECT_EQ(o.transform().localScale.x, 3);
    EXPECT_EQ(calls, 2);
}

}  // namespace
