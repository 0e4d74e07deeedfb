/*
 * Builds a four-bone cat from data in code, plays its two animations on a headless engine and
 * reads the resulting bone objects back. The data goes into the component inside the Instantiate
 * callback, the component turns it into a tree of objects, and its animation state then moves
 * those objects as frames run. Expected values are therefore always the setup pose combined with a
 * key's value. The last test takes the other route, where data arrives late and Rebuild creates
 * the bones.
 */
#include "platform/skeleton/SkeletonAnimation.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Log.h"
#include "platform/render/SpriteRenderer.h"
#include "support/HeadlessEngine.h"

using namespace engine;

namespace {

// Only x and y are compared, with a tolerance because the quarter turn goes through floating-point
// rotation.
void ExpectNear(Vec3 actual, Vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
}

/// root -> body (turned 90 degrees, a sprite) -> arm (a sprite, drawn on top); root -> hat (no sprite).
/// "wave" turns the arm 0 -> 90 and moves it 0 -> 1 along x over 1 s; "fade" scales, fades and hides.
SkeletonDataPtr CatData() {
    auto data = std::make_shared<SkeletonData>();
    data->bones = {
        {.name = "root", .position = {0, 1}},
        {.name = "body",
         .parent = "root",
         .position = {1, 0},
         .rotation = 90,
         .sprite = MakeSprite("art/cat_body.svg", {1, 1}),
         .drawOrder = 1},
        {.name = "arm",
         .parent = "body",
         .position = {1, 0},
         .scale = {2, 2},
         .sprite = MakeSprite("art/cat_arm.svg", {1, 1}),
         .drawOrder = 2},
        {.name = "hat", .parent = "root", .position = {0, 2}},
    };
    // Position and rotation keys are added to the setup pose and scale keys multiply it, so a key
    // of 0 or of 1 respectively leaves the bone as set up. Alpha and Active keys replace the value
    // instead.
    data->animations = {
        {.name = "wave",
         .duration = 1,
         .timelines = {{"arm", AnimProperty::Rotation, {{0, 0}, {1, 90}}},
                       {"arm", AnimProperty::PositionX, {{0, 0}, {1, 1}}}}},
        {.name = "fade",
         .duration = 1,
         .timelines = {{"arm", AnimProperty::Scale, {{0, 1}, {1, 0.5f}}},
                       {"body", AnimProperty::Alpha, {{0, 1}, {1, 0}}},
                       {"hat", AnimProperty::Active, {{0, 1}, {0.4f, 1}, {0.5f, 0}}}}},
    };
    return data;
}

class SkeletonAnimationTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine->RegisterScene("S", [](Scene&) {});
        engine->LoadScene("S");
        // The data must be set inside the callback: the bones are built by the time Instantiate
        // returns, and data assigned later needs a Rebuild.
        cat = engine->ActiveScene().Instantiate([](Scene& s) {
            GameObject& o = s.CreateObject("cat");
            o.transform().localPosition = {10, 0, 0};
            auto& skeleton = o.AddComponent<SkeletonAnimation>();
            skeleton.skeletonData = CatData();
            skeleton.sortingLayer = 3;
            skeleton.sortingOrder = 10;
            return &skeleton;
        });
    }
    // Dereferences the lookup unchecked, so use it only for bones known to exist; BoneObject gives
    // null for an unknown name.
    GameObject& Bone(const char* name) { return *cat->BoneObject(name); }

    testing_support::HeadlessEngine engine;
    SkeletonAnimation* cat = nullptr;
};

// World positions add up along the parents: cat (10, 0), root + (0, 1) = (10, 1), body + (1, 0) =
// (11, 1), arm + (1, 0) turned to (0, 1) = (11, 2). A renderer's order is the component's 10 plus
// the bone's drawOrder, so 11 for the body and 12 for the arm.
TEST_F(SkeletonAnimationTest, BuildsOneObjectPerBoneInTheSetupPose) {
    const struct {
        const char* bone;
        const char* parent;
        Vec2 world;
        int order;  // -1: no renderer
    } cases[] = {
        {"root", "cat", {10, 1}, -1},
        {"body", "root", {11, 1}, 11},
        {"arm", "body", {11, 2}, 12},  // the body's 90 degrees turn the arm's x offset upwards
        {"hat", "root", {10, 3}, -1},
    };
    for (const auto& c : cases) {
        // An ASSERT, because the next line would dereference a null bone.
        ASSERT_NE(cat->BoneObject(c.bone), nullptr) << c.bone;
        GameObject& bone = Bone(c.bone);
        EXPECT_EQ(bone.name, c.bone);
        EXPECT_EQ(bone.transform().parent()->gameObject().name, c.parent);
        ExpectNear(bone.transform().position(), c.world, c.bone);
        auto* renderer = bone.GetComponent<SpriteRenderer>();
        EXPECT_EQ(renderer != nullptr, c.order >= 0) << c.bone;
        if (renderer) {
            EXPECT_EQ(renderer->sortingLayer, 3);
            EXPECT_EQ(renderer->sortingOrder, c.order);
        }
    }
    EXPECT_EQ(cat->BoneObject("tail"), nullptr);
    EXPECT_FLOAT_EQ(Bone("arm").transform().rotation(), 90);
    EXPECT_FLOAT_EQ(Bone("arm").transform().lossyScale().x, 2);
}

TEST_F(SkeletonAnimationTest, SetAnimationOnTrackZeroLoopsOrHoldsItsLastPose) {
    // 90 frames are 1.5 s of a 1 s animation. Looping wraps to 0.5 s, so the arm is at 45 degrees
    // and x = 1 + 0.5; without the loop time stops at 1 s, at 90 degrees and x = 1 + 1.
    const struct {
        bool loop;
        float time, rotation, x;  // after 1.5 s
        bool complete;
    } cases[] = {{true, 0.5f, 45, 1.5f, false}, {false, 1, 90, 2, true}};
    for (const auto& c : cases) {
        // The second case sets "wave" while it is already current, so this also shows that setting
        // the same animation restarts it from 0.
        cat->AnimationState().SetAnimation(0, "wave", c.loop);
        EXPECT_EQ(cat->AnimationState().time(), 0);
        engine.Frames(90);
        EXPECT_NEAR(cat->AnimationState().time(), c.time, 1e-3f) << "loop " << c.loop;
        EXPECT_NEAR(Bone("arm").transform().localRotation, c.rotation, 0.1f) << "offset from the setup's 0";
        EXPECT_NEAR(Bone("arm").transform().localPosition.x, c.x, 1e-3f) << "offset from the setup's 1";
        EXPECT_EQ(cat->AnimationState().complete(), c.complete);
    }

    LogCapture log;
    // An unknown name is logged and leaves the current animation in place.
    cat->AnimationState().SetAnimation(0, "jump", true);
    EXPECT_TRUE(log.Contains("Animation not found: jump"));
    EXPECT_EQ(cat->AnimationState().currentName(), "wave");
    cat->AnimationState().SetAnimation(1, "fade", true);
    EXPECT_EQ(cat->AnimationState().currentName(), "wave") << "only track 0 exists";
}

TEST_F(SkeletonAnimationTest, ScaleMultipliesAlphaSetsTheRendererAndActiveHidesTheBone) {
    cat->AnimationState().SetAnimation(0, "fade", false);
    // Half a second in, the scale key is midway between 1 and 0.5, so 0.75 times the setup's 2;
    // the alpha key is at 0.5, and the hat's key has reached 0.
    engine.Frames(30);
    EXPECT_NEAR(Bone("arm").transform().localScale.x, 2 * 0.75f, 1e-3f);
    EXPECT_NEAR(Bone("body").GetComponent<SpriteRenderer>()->color.a, 0.5f, 1e-3f);
    EXPECT_FALSE(Bone("hat").activeSelf());

    // No frame runs between this call and the checks, so SetAnimation itself must put the unkeyed
    // values back.
    cat->AnimationState().SetAnimation(0, "wave", true);
    EXPECT_TRUE(Bone("hat").activeSelf()) << "what the new animation does not key returns to the setup pose";
    EXPECT_EQ(Bone("body").GetComponent<SpriteRenderer>()->color.a, 1);
}

TEST_F(SkeletonAnimationTest, DataSetAfterAwakeIsBuiltByRebuildAndStartingAnimationPlays) {
    SkeletonAnimation* late = engine->ActiveScene().Instantiate([](Scene& s) {
        auto& skeleton = s.CreateObject("late").AddComponent<SkeletonAnimation>();
        skeleton.startingAnimation = "wave";
        return &skeleton;
    });
    EXPECT_EQ(late->BoneObject("root"), nullptr);
    late->skeletonData = CatData();
    late->Rebuild();
    EXPECT_EQ(late->AnimationState().currentName(), "wave") << "the starting animation, once there is data";
    ASSERT_NE(late->BoneObject("arm"), nullptr);
    // Only the root hangs directly from the object, so a child count of 1 shows that the first
    // build's root is gone.
    late->Rebuild();  // again: the old bones go, the new ones take the animation on
    EXPECT_EQ(late->gameObject().transform().childCount(), 1);
    EXPECT_EQ(late->AnimationState().currentName(), "wave");

    SkeletonAnimation* started = engine->ActiveScene().Instantiate([](Scene& s) {
        auto& skeleton = s.CreateObject("started").AddComponent<SkeletonAnimation>();
        skeleton.skeletonData = CatData();
        skeleton.startingAnimation = "fade";
        skeleton.startingLoop = false;
        return &skeleton;
    });
    // Checked without running a frame: with data present from the start, the starting animation is
    // set during Instantiate.
    EXPECT_EQ(started->AnimationState().currentName(), "fade");
    EXPECT_FALSE(started->AnimationState().loop());
}

}  // namespace
