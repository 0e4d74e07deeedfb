// The decoration components on a headless engine, each on an object of its own.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "decor/CustomToggle.h"
#include "decor/DisableAnimator.h"
#include "decor/FPSDisplay.h"
#include "decor/MeshAnimationAdapter.h"
#include "decor/MultiResolution.h"
#include "decor/PandaRandomAnim.h"
#include "decor/ParallaxScrolling.h"
#include "decor/RandomBackground.h"
#include "decor/StarParticle.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationService.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/RenderService.h"
#include "platform/render/TextMesh.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/CatRig.h"
#include "support/HeadlessEngine.h"

using namespace engine;

namespace {

// Runs decoration components frame by frame on a headless engine and checks what they leave on
// transforms, bodies, texts, pictures and animations. The constructor adds the services, loads an
// empty scene and runs one frame, so a test starts from a scene that is already running. Tests
// build an object, add the component and set its public fields before the next frame, since
// several components read them only then. Clips are built in code and started through the shared
// helpers. The classes at the end repeat one check at other window shapes by handing another
// screen size to the same constructor.
class DecorTest : public ::testing::Test {
protected:
    explicit DecorTest(Vec2 screen = {480, 800}) : engine(7, screen) {
        engine->AddService<RenderService>(engine.backend().graphics());
        engine->AddService<PhysicsWorld>();
        engine->AddService<AnimationService>();
        engine->RegisterScene("Empty", [](Scene&) {});
        engine->LoadScene("Empty");
        engine.Frames(1);
    }
    Scene& scene() { return engine->ActiveScene(); }
    // The RectTransform goes on first, already at its position, so a component added afterwards
    // finds it in place.
    GameObject& Element(const std::string& name, Vec2 position = {}) {
        GameObject& object = scene().CreateObject(name);
        object.AddComponent<RectTransform>().anchoredPosition = position;
        return object;
    }
    // Times in tracks and events are seconds on the clip's own clock. The default length of 0.5 s
    // is 30 frames, so a test that runs 45 frames sees the clip finished.
    static ClipPtr Clip(std::vector<AnimTrack> tracks, std::vector<AnimEvent> events, float length = 0.5f) {
        auto clip = std::make_shared<AnimationClip>();
        clip->name = "Clip";
        clip->length = length;
        clip->tracks = std::move(tracks);
        clip->events = std::move(events);
        return clip;
    }
    // Playback starts here, yet events are delivered only as later frames pass. A test may
    // therefore add the component that receives them after this call, as long as no frame runs in
    // between.
    static void Play(GameObject& object, ClipPtr clip) {
        auto& animation = object.AddComponent<Animation>();
        animation.clip = clip;
        animation.AddClip(clip);
        animation.Play();
    }

    // Inside the tests this member hides the namespace of the same name. The dot reaches the test
    // harness (Frames), the arrow the engine it wraps (services, scenes).
    testing_support::HeadlessEngine engine;
};

TEST_F(DecorTest, ParallaxWrapsBetweenItsLimitsAndLeavesALimitAlone) {
    // One frame is 1/60 s, so a velocity of 120 moves 2 px. From 99 that gives 101, past 100, and
    // the object lands on -100 exactly: the overshoot is dropped, not carried over. 40 + 60 = 100
    // stays, so only a value beyond the limit wraps.
    struct Case {
        bool vertical;
        Vec2 start, velocity, expected;
        const char* what;
    };
    // Limits: x from -100 to 100 when VerticalParallax, y from -50 to 50 otherwise.
    const Case cases[] = {
        {true, {99, 7}, {120, 0}, {-100, 7}, "past the upper limit comes back at the lower one at once"},
        {true, {-99, 7}, {-120, 0}, {100, 7}, "past the lower limit comes back at the upper one"},
        {true, {40, 7}, {3600, 0}, {100, 7}, "exactly on a limit stays (60 px a frame)"},
        {true, {0, 7}, {60, 600}, {1, 17}, "the other coordinate just moves"},
        {false, {30, -49}, {0, -120}, {30, 50}, "vertical mode: below the range comes back at the top"},
        {false, {30, 49}, {60, 120}, {31, -50}, "above the range comes back at the bottom, x kept"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        GameObject& object = Element("Drifter", k.start);
        auto& drift = object.AddComponent<ParallaxScrolling>();
        drift.Velocity = k.velocity;
        drift.VerticalParallax = k.vertical;
        // Both ranges are set in each case and differ, so picking the wrong one shows: y = -51
        // would pass unwrapped under -100 to 100, but must wrap under -50 to 50.
        drift.VerticalLimit = {-100, 100};
        drift.HorizontalLimit = {-50, 50};
        engine.Frames(1);
        Vec2 p = object.GetComponent<RectTransform>()->anchoredPosition;
        EXPECT_NEAR(p.x, k.expected.x, 1e-3);
        EXPECT_NEAR(p.y, k.expected.y, 1e-3);
        // Removed at once, so that no earlier drifter is still moving in the scene while the next
        // case runs.
        scene().DestroyImmediate(object);
    }
}

TEST_F(DecorTest, StarsAreHeavyWhenSmallFallAndStartAgainAtTheTop) {
    GameObject& object = Element("Star");
    auto& body = object.AddComponent<Rigidbody2D>();
    body.gravityScale = 30;
    auto& star = object.AddComponent<StarParticle>();
    auto& rect = *object.GetComponent<RectTransform>();
    engine.Frames(1);
    // The size is drawn at random, so one draw would prove little; the bounds have to hold for
    // twenty in a row.
    for (int i = 0; i < 20; ++i) {
        star.ResetPosition();
        // Truncation hides up to one unit of 50 r, so the mass worked out from the size can be too
        // high by up to 0.5 / 50 = 0.01. With r = 0.999 the size is 49, which suggests 0.01, while
        // the mass is 0.0005. The tolerance of the mass check below is that gap plus a little for
        // rounding.
        float size = rect.sizeDelta.x;
        EXPECT_EQ(rect.sizeDelta.y, size);
        EXPECT_EQ(size, static_cast<float>(static_cast<int>(size))) << "a whole number";
        EXPECT_GE(size, 0);
        EXPECT_LE(size, 50);
        // size = trunc(50 r) and mass = (1 - r) / 2: r = 1 gives 50 and (nearly) 0, r = 0 gives 0 and 0.5.
        EXPECT_NEAR(body.mass, (1 - size / 50) * 0.5f, 0.5f / 50 + 1e-4f);
        EXPECT_GE(rect.anchoredPosition.y, 200);
        EXPECT_LT(rect.anchoredPosition.y, 300);
        EXPECT_EQ(rect.anchoredPosition.x, 0);
    }
    // The height left by the last draw of the loop, somewhere from 200 up to 300; the fall is
    // measured from it.
    const float top = rect.anchoredPosition.y;
    engine.Frames(60);
    EXPECT_LT(rect.anchoredPosition.y, top - 50) << "it falls";
    // Stops at the first frame that finds the star at 200 or higher. The bound of 600 frames, ten
    // seconds, turns a star that never returns into a failed check instead of an endless loop.
    for (int i = 0; i < 600 && rect.anchoredPosition.y < 200; ++i) engine.Frames(1);
    EXPECT_GE(rect.anchoredPosition.y, 200) << "below -800 it starts again at the top";
}

TEST_F(DecorTest, TogglesShowTheirGroupsAndTellTheirListeners) {
    GameObject& object = Element("Toggle");
    auto& toggle = object.AddComponent<CustomToggle>();
    GameObject& on = scene().CreateObject("On");
    GameObject& off = scene().CreateObject("Off");
    toggle.OnGroup = &on;
    toggle.OffGroup = &off;
    std::vector<bool> heard;
    // The listener keeps a reference to the local vector, so it must not be called after the test
    // has returned.
    toggle.toggleDelegate.push_back([&heard](bool state) { heard.push_back(state); });
    // No frame runs in this test: the state, both groups and the listeners have to change within
    // the call itself. The first call gives true, so a new toggle starts out false.
    toggle.Toggle();
    EXPECT_TRUE(toggle.toggleState);
    EXPECT_TRUE(on.activeSelf());
    EXPECT_FALSE(off.activeSelf());
    toggle.Toggle();
    EXPECT_FALSE(on.activeSelf());
    EXPECT_TRUE(off.activeSelf());
    // The toggle is already off here, and the listener still hears a third value: a call that
    // changes nothing is reported too.
    toggle.SetToggle(false);
    EXPECT_EQ(heard, (std::vector<bool>{true, false, false})) << "SetToggle tells them too";
}

TEST_F(DecorTest, ClipEventsSwitchTheAnimationOffAndRemoveTheObject) {
    GameObject& once = Element("Intro");
    // The event sits on the same instant as the last key. The scale must still reach 1 before the
    // animation is switched off, or the object would stay slightly too small.
    Play(once, Clip({{.property = AnimProperty::Scale, .keys = {{0, 0.5f}, {0.5f, 1}}}},
                    {{0.5f, "disableAnimator"}}));
    once.AddComponent<DisableAnimator>();
    GameObject& effect = Element("Sparkle");
    Play(effect, Clip({}, {{0.2f, "Suicide"}}, 0.2f));
    effect.AddComponent<DisableAnimator>();
    // A Ref turns false once its object is destroyed, whereas the plain reference would dangle and
    // could not be tested.
    Ref<GameObject> gone(effect);
    engine.Frames(15);  // 0.25 s: the event has come, its 0.1 s not yet
    EXPECT_TRUE(gone) << "0.1 s after its event";
    // Now 60 frames or 1 s in all, past the removal due at 0.2 + 0.1 = 0.3 s and past the other
    // clip's event at 0.5 s.
    engine.Frames(45);
    EXPECT_FALSE(once.GetComponent<Animation>()->enabled());
    EXPECT_FLOAT_EQ(once.transform().localScale.x, 1);
    EXPECT_FALSE(gone);
}

TEST_F(DecorTest, AClipAnimatesAWorldTextThroughTheAdapter) {
    GameObject& object = scene().CreateObject("Call");
    auto& text = object.AddComponent<TextMesh>();
    // Set before any frame runs, because the adapter has to take over this colour first. The clip
    // drives alpha alone, so a green of 0.5 at the end shows that the other channels were not
    // overwritten by the adapter's own starting colour.
    text.color = {1, 0.5f, 0, 1};
    auto& adapter = object.AddComponent<MeshAnimationAdapter>();
    Play(object, Clip({{.property = AnimProperty::Alpha, .keys = {{0, 1}, {0.5f, 0.2f}}}}, {}));
    engine.Frames(45);
    EXPECT_NEAR(adapter.color.a, 0.2f, 1e-3);
    EXPECT_NEAR(text.color.a, 0.2f, 1e-3);
    EXPECT_FLOAT_EQ(text.color.g, 0.5f) << "the text's own colour came first";
}

TEST_F(DecorTest, TheIdleCatPlaysAClipEveryTimeLimitFrames) {
    GameObject& cat = scene().CreateObject("Cat");
    auto& skeleton = cat.AddComponent<SkeletonAnimation>();
    skeleton.skeletonData = CatRig::Data();
    skeleton.startingAnimation = "state3";
    skeleton.startingLoop = true;
    auto& idle = cat.AddComponent<PandaRandomAnim>();
    idle.skeletonAnim = &skeleton;
    engine.Frames(1);
    // The limit is drawn once, by the end of the first frame, and is read here because the cycles
    // below are measured against it.
    const int limit = idle.timeLimit;
    EXPECT_GE(limit, 100);
    EXPECT_LT(limit, 130);
    for (int cycle = 0; cycle < 3; ++cycle) {
        // Put back by hand each time, so that the change to another clip can be seen in every
        // cycle.
        skeleton.AnimationState().SetAnimation(0, "state3", true);
        // Stops one frame short of the switch. With a limit of 110 and a counter at 0, 109 frames
        // run and state3 must still be playing; the next frame brings the counter to 110, starts a
        // clip and returns it to 0.
        engine.Frames(limit - idle.time - 1);
        EXPECT_EQ(skeleton.AnimationState().currentName(), "state3");
        engine.Frames(1);
        const std::string& now = skeleton.AnimationState().currentName();
        EXPECT_TRUE(now == "state1" || now == "state2") << now;
        EXPECT_FALSE(skeleton.AnimationState().loop());
        EXPECT_EQ(idle.time, 0);
        EXPECT_EQ(idle.timeLimit, limit);
    }
}

TEST_F(DecorTest, TheFrameRateShowsAfterHalfASecondInGreen) {
    GameObject& object = Element("Fps");
    auto& text = object.AddComponent<Text>();
    auto& fps = object.AddComponent<FPSDisplay>();
    int frames = 0;
    // Waits for the first text instead of a fixed frame, as float rounding decides whether the
    // half second is over on frame 30 or just after. Sixty frames bound the wait.
    while (text.text.empty() && frames < 60) {
        engine.Frames(1);
        ++frames;
    }
    EXPECT_EQ(text.text, "60.00 FPS");
    EXPECT_NEAR(frames, 31, 1);
    EXPECT_EQ(text.color, (Color{0, 1, 0, 1}));
    // Showing the text also starts the next interval: in the same frame the countdown is refilled
    // and the frame count cleared.
    EXPECT_FLOAT_EQ(fps.timeleft, fps.updateInterval);
    EXPECT_EQ(fps.frames, 0);
}

TEST_F(DecorTest, ARandomBackgroundIsOneOfItsPictures) {
    GameObject& object = Element("Background");
    auto& image = object.AddComponent<Image>();
    auto& pick = object.AddComponent<RandomBackground>();
    pick.background = &image;
    pick.bgs = {MakeSprite("art/a.svg", {1, 1}), MakeSprite("art/b.svg", {1, 1})};
    engine.Frames(1);
    // The choice is random, so either picture passes; what fails is an image left without one from
    // the list.
    EXPECT_TRUE(image.sprite == pick.bgs[0] || image.sprite == pick.bgs[1]);
}

// The game draws into the centred 3:5 play area of any window: a background scaled by the
// window's shape was stretched there (three times over at 1920 x 1080); by the play area's it
// keeps its shape.
class PlayAreaDecorTest : public DecorTest {
protected:
    using DecorTest::DecorTest;
    // The component multiplies x by percentScale and leaves y alone. Starting from 2 and 3 instead
    // of 1 tells a scale that was kept from one that was overwritten with the factor.
    void ExpectUnstretched() {
        GameObject& object = Element("Backdrop");
        object.transform().localScale = {2, 3, 1};
        auto& fit = object.AddComponent<MultiResolution>();
        engine.Frames(1);
        EXPECT_NEAR(fit.percentScale, 1, 1e-5);
        EXPECT_NEAR(object.transform().localScale.x, 2, 1e-5);
        EXPECT_FLOAT_EQ(object.transform().localScale.y, 3);
    }
};
class TallScreenDecorTest : public PlayAreaDecorTest {
protected:
    // At 9:16 this window is narrower than 3:5, so the play area takes the full width and is 1080
    // x 1800.
    TallScreenDecorTest() : PlayAreaDecorTest({1080, 1920}) {}
};
class WideScreenDecorTest : public PlayAreaDecorTest {
protected:
    // Here the height is the limit: the play area is 648 x 1080, about a third of the window's
    // width.
    WideScreenDecorTest() : PlayAreaDecorTest({1920, 1080}) {}
};

TEST_F(TallScreenDecorTest, MultiResolutionScalesByThePlayAreaNotTheWindow) {
    ExpectUnstretched();
}

TEST_F(WideScreenDecorTest, MultiResolutionScalesByThePlayAreaNotTheWindow) {
    ExpectUnstretched();
}

}  // namespace
