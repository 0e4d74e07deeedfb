/*
 * Checks how a clip's tracks turn a time into property values and how its events reach their
 * receivers. The first two tests sample keys and apply clips by hand at chosen times, with no
 * frames running. The event tests go through an Animator: one advances it by exact steps to count
 * the events passed, the other lets the engine run frames while the handlers switch or destroy the
 * animator that called them.
 */
#include "platform/anim/AnimationClip.h"

#include <functional>

#include "AnimFixture.h"
#include "platform/anim/Animator.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Graphic.h"

using namespace engine;
using anim_test::EventLog;
using anim_test::MakeClip;
using anim_test::Ramp;

namespace {

// The smallest concrete Graphic: it draws nothing and is there for its colour.
struct PlainGraphic : Graphic {
    void EmitUi(UiContext&) const override {}
};

TEST(SampleKeysTest, InterpolatesLinearlyAndHoldsOutsideTheKeys) {
    const std::vector<Keyframe> keys = {{0.5f, 2}, {1, 4}, {2, 0}};
    const struct {
        float time, value;
    } cases[] = {{0, 2}, {0.5f, 2}, {0.75f, 3}, {1, 4}, {1.5f, 2}, {2, 0}, {9, 0}};
    // At 0.75 the value is halfway from 2 to 4, so 3; at 1.5 it is halfway from 4 to 0, so 2.
    // Times before 0.5 or after 2 take the nearest key's value, and no keys at all give 0.
    for (auto c : cases) EXPECT_FLOAT_EQ(SampleKeys(keys, c.time), c.value) << "at " << c.time;
    EXPECT_EQ(SampleKeys({}, 1), 0);
}

class AnimationClipTest : public anim_test::AnimFixture {};

TEST_F(AnimationClipTest, EachPropertyKindAppliesToTheObjectOrAChildByPath) {
    GameObject& root = scene().CreateObject("root");
    root.AddComponent<SpriteRenderer>();
    GameObject& a = scene().CreateObject("a", &root.transform());
    GameObject& b = scene().CreateObject("b", &a.transform());
    b.AddComponent<PlainGraphic>();
    auto sprite = [&] { return root.GetComponent<SpriteRenderer>()->color; };
    auto graphic = [&] { return b.GetComponent<PlainGraphic>()->color; };

    struct Case {
        AnimTrack track;
        std::function<float()> read;
    };
    // Every ramp is sampled at a quarter of its second.
    const Case cases[] = {
        {Ramp(AnimProperty::PositionX, 0, 8), [&] { return root.transform().localPosition.x; }},
        {Ramp(AnimProperty::PositionY, 0, 8, 1, "a"), [&] { return a.transform().localPosition.y; }},
        {Ramp(AnimProperty::Scale, 0, 8), [&] { return root.transform().localScale.y; }},
        {Ramp(AnimProperty::ScaleX, 0, 8, 1, "a/b"), [&] { return b.transform().localScale.x; }},
        {Ramp(AnimProperty::ScaleY, 0, 8, 1, "a/b"), [&] { return b.transform().localScale.y; }},
        {Ramp(AnimProperty::Rotation, 0, 8, 1, "a"), [&] { return a.transform().localRotation; }},
        {Ramp(AnimProperty::ColorR, 0, 8), [&] { return sprite().r; }},
        {Ramp(AnimProperty::ColorG, 0, 8), [&] { return sprite().g; }},
        {Ramp(AnimProperty::ColorB, 0, 8, 1, "a/b"), [&] { return graphic().b; }},
        {Ramp(AnimProperty::Alpha, 0, 8, 1, "a/b"), [&] { return graphic().a; }},
        {Ramp(AnimProperty::Alpha, 0, 8), [&] { return sprite().a; }},
    };
    // 8 * 0.25 = 2 in each case. The cases read different fields, so a value left by an earlier
    // one cannot make a later one pass. A colour channel of 2 also shows that the clip writes it
    // unclamped.
    for (const Case& c : cases) {
        ApplyClip(*MakeClip("c", 1, false, {c.track}), 0.25f, root);
        EXPECT_FLOAT_EQ(c.read(), 2) << "property " << static_cast<int>(c.track.property) << " at '"
                                     << c.track.path << "'";
    }

    // Active steps: on above 0.5. A missing path is skipped.
    auto blink = MakeClip("blink", 1, false,
                          {{"a", AnimProperty::Active, {{0, 1}, {0.5f, 1}, {0.6f, 0}}},
                           {"a/missing", AnimProperty::Scale, {{0, 5}}}});
    // The track falls from 1 at 0.5 to 0 at 0.6: it gives 0.8 here, which is on, and 0.2 at 0.58,
    // which is off. The last call, at 0, must find the object by its path although it is inactive.
    ApplyClip(*blink, 0.52f, root);
    EXPECT_TRUE(a.activeSelf());
    ApplyClip(*blink, 0.58f, root);
    EXPECT_FALSE(a.activeSelf());
    ApplyClip(*blink, 0, root);
    EXPECT_TRUE(a.activeSelf());
}

TEST_F(AnimationClipTest, EventsFireOncePerPassAlsoWhenAStepJumpsOverThemAndOnEachWrap) {
    auto make = [&](bool loop) {
        // Two logs sit on each object in this order, and the first takes nothing but "other",
        // which both accept. So the check at the end can tell which of them was asked first.
        return scene().Instantiate([loop](Scene& s) {
            GameObject& o = s.CreateObject("o");
            o.AddComponent<EventLog>().accepts = {"other"};
            o.AddComponent<EventLog>().accepts = {"start", "mid", "end", "other"};
            auto& anim = o.AddComponent<Animator>();
            anim.AddState(
                "s", MakeClip("s", 1, loop, {}, {{0, "start"}, {0.25f, "other"}, {0.5f, "mid"}, {1, "end"}}));
            return &anim;
        });
    };
    auto taken = [](Animator& a) { return a.gameObject().GetComponents<EventLog>()[1]->taken; };
    using Names = std::vector<std::string>;

    Animator& once = *make(false);
    // The event at 0 belongs to the first step, from 0 to 0.1.
    once.Advance(0.1f);
    EXPECT_EQ(taken(once), (Names{"start"}));
    once.Advance(0.7f);  // jumps over 0.25 and 0.5 in one step
    once.Advance(0.1f);
    EXPECT_EQ(taken(once), (Names{"start", "mid"}));
    once.Advance(5);  // to the end, inclusive; then it holds
    once.Advance(5);
    EXPECT_EQ(taken(once), (Names{"start", "mid", "end"}));

    Animator& loop = *make(true);
    loop.Advance(0.6f);
    // 0.6 + 0.6 = 1.2 leaves 0.2 in the new pass: the event at 1 fires, then the one at 0, while
    // "mid" is not reached again.
    loop.Advance(0.6f);  // wraps: end of this pass, start of the next
    EXPECT_EQ(taken(loop), (Names{"start", "mid", "end", "start"}));
    // From 0.2, a whole pass gives mid, end and start to the second log. Twice 3 events are the 6
    // added to the earlier 4, and the time is back at 0.2.
    loop.Advance(2);  // two whole passes in one step
    EXPECT_EQ(taken(loop).size(), 4u + 6u);
    EXPECT_NEAR(loop.stateTime(), 0.2f, 1e-5f);

    // The first receiver that takes an event wins: "other" went to the first log only.
    EXPECT_EQ(once.gameObject().GetComponent<EventLog>()->taken, (Names{"other"}));
}

// Takes every event and hands it to act, which must be set before the first one arrives, since
// calling an empty std::function throws.
struct Reaction : Component, AnimationEventReceiver {
    std::function<void(const std::string&)> act;
    bool OnAnimationEvent(const std::string& function) override {
        act(function);
        return true;
    }
};

TEST_F(AnimationClipTest, AnEventMayPlayAnotherStateOrDestroyItsObject) {
    auto make = [&](std::function<void(Animator&, const std::string&)> act) {
        return scene().Instantiate([&](Scene& s) {
            GameObject& o = s.CreateObject("o");
            auto& anim = o.AddComponent<Animator>();
            // The callback is copied in because it runs long after make has returned; the animator
            // is captured by reference and sits on the same object as the handler.
            o.AddComponent<Reaction>().act = [&anim, act](const std::string& f) { act(anim, f); };
            anim.AddState("a", MakeClip("a", 1, false, {Ramp(AnimProperty::PositionX, 0, 1)},
                                        {{0.1f, "first"}, {0.2f, "second"}}));
            anim.AddState("b", MakeClip("b", 1, false, {Ramp(AnimProperty::PositionY, 0, 1)}));
            // A Ref turns false once its animator is destroyed, which a plain pointer could not
            // show.
            return Ref<Animator>(anim);
        });
    };
    std::vector<std::string> seen;
    Ref<Animator> switcher = make([&](Animator& a, const std::string& f) {
        seen.push_back(f);
        a.Play("b");
    });
    Ref<Animator> doomed = make([&](Animator& a, const std::string& f) {
        seen.push_back(f);
        // The handler belongs to a component of the object it destroys, so it records the name
        // first and uses none of its captures after this call.
        a.scene().DestroyImmediate(a.gameObject());
    });
    // 20 frames are 0.33 s, beyond both events at 0.1 and 0.2, so "second" would show up if the
    // old state went on after "first".
    engine.Frames(20);
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "first"})) << "each advance ended at its first event";
    EXPECT_EQ(switcher->currentState(), "b");
    EXPECT_GT(switcher->transform().localPosition.y, 0);
    EXPECT_FALSE(doomed);
}

}  // namespace
