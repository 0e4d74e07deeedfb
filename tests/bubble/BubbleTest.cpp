// Kinds and appearance: the kind code table, recolouring, touch animations, thawing and
// neighbour links.
#include <limits>
#include <string>

#include "BubbleSceneFixture.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/render/SpriteRenderer.h"

namespace {

// Counts the coloured parts: the frost overlay is left out by name, and a part that is already
// destroyed but still in the child list is skipped.
int PartCount(Bubble& b) {
    int n = 0;
    for (engine::Transform* child : b.transform().children())
        if (child->gameObject().IsAlive() && child->gameObject().name != "Frosty") ++n;
    return n;
}

// Needs a bubble with a live ShowingPart. A missing renderer or sprite gives an empty string, so
// the comparison fails with a readable value and not with a crash.
std::string PartSprite(Bubble& b) {
    auto* renderer = b.ShowingPart->GetComponent<engine::SpriteRenderer>();
    return renderer && renderer->sprite ? renderer->sprite->asset : "";
}

}  // namespace

using BubbleColorTest = BubbleSceneFixture;

// Below 100 the code is the ID itself. Above that the hundreds give the ID and the rest the
// modifier: 701 is 7 with 1, and 1050 is 10 with 50. The changing codes are an exception: 3004 is
// ID 4 with modifier 0, not 30 with 4.
TEST_F(BubbleColorTest, KindCodesGiveKindPartAndSprite) {
    struct Case {
        int code, id, special;
        const char* part;
        const char* sprite;
        bool frozen;
    };
    const Case cases[] = {
        {7, 7, 0, "Bubble", "art/bubble_7.svg", false},
        {13, 13, 0, "Bubble", "art/bubble_iron.svg", false},
        {14, 14, 0, "Bubble", "art/bubble_thunder.svg", false},
        {15, 15, 0, "Bubble", "art/bubble_anchor.svg", false},
        {17, 17, 0, "Bubble", "art/bubble_plasma.svg", false},
        {19, 19, 0, "Bubble", "art/bubble_rainbow.svg", false},
        {20, 20, 0, "Bubble", "art/bubble_bomb.svg", false},
        {701, 7, 1, "RingSquirrel", "art/ring_7.svg", false},
        {702, 7, 2, "Bubble", "art/bubble_7.svg", false},
        {903, 9, 3, "BlankBubble", "art/blank_9.svg", false},
        {504, 5, 4, "Bubble", "art/bubble_5.svg", true},
        {3004, 4, 0, "ChangingBubble", "art/changing_4.svg", false},
        {3001, 1, 0, "ChangingBubble", "art/changing_1.svg", false},
        {1050, 10, 50, "Bubble", "art/bubble_10.svg", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // Opened before the bubble is made, so that a complaint during its colouring is caught
        // too.
        engine::LogCapture log;
        Bubble& b = MakeBubble(c.code);
        EXPECT_EQ(b.ID, c.id);
        EXPECT_EQ(b.special, c.special);
        // Stops the test here if there is no part, since the next checks read through it.
        ASSERT_TRUE(b.ShowingPart);
        EXPECT_EQ(b.ShowingPart->name, c.part);
        EXPECT_EQ(PartSprite(b), c.sprite);
        EXPECT_EQ(b.ShowingPart->transform().localScale, (engine::Vec3{1, 1, 1}));
        EXPECT_EQ(PartCount(b), 1);
        EXPECT_EQ(b.isFreezed, c.frozen);
        EXPECT_EQ(static_cast<bool>(b.FrostyPart()), c.frozen);
        EXPECT_EQ(b.ShowsChangingPart(), std::string(c.part) == "ChangingBubble");
        EXPECT_TRUE(log.Lines().empty());
    }
}

// The ID is worked out even when no part can be shown: 500 gives 5, 1103 gives 11 and 3011 gives
// 11. Negative codes are kept whole, so -3 stays -3 and the lowest int passes through unchanged.
TEST_F(BubbleColorTest, CodesWithoutASpriteLogTwoLinesAndLeaveNoPart) {
    struct Case {
        int code, id;
    };
    // No sprite: code 0, a negative code, a modifier 0 (a multiple of 100), a colour past the
    // tables, a changing code without a colour, the lowest code a level file can hold.
    constexpr int kLowest = std::numeric_limits<int>::min();
    const Case cases[] = {{0, 0},     {-3, -3},  {500, 5},   {1101, 11},
                          {1103, 11}, {3000, 0}, {3011, 11}, {kLowest, kLowest}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // Starting from a valid colour shows that the old part is taken away as well. A blank
        // bubble would pass even if the part were left in place.
        Bubble& b = MakeBubble(7);
        engine::LogCapture log;
        b.SetBubbleColor(c.code, true);
        // Must hold before the two lines are indexed. The wording of the first is free; the second
        // has to be the plain ID.
        ASSERT_EQ(log.Lines().size(), 2u);
        EXPECT_FALSE(log.Lines()[0].empty());
        EXPECT_EQ(log.Lines()[1], std::to_string(c.id));
        EXPECT_EQ(b.ID, c.id);
        EXPECT_FALSE(b.ShowingPart);
        EXPECT_EQ(PartCount(b), 0);
    }
}

TEST_F(BubbleColorTest, WithoutCatalogueItLogsAndKeepsGoing) {
    Bubble& b = MakeBubble(7);
    // The catalogue goes after the bubble got its first colour and is gone before the next
    // statement, so just the recolouring has to cope without it.
    scene().DestroyImmediate(manager->gameObject());
    engine::LogCapture log;
    b.SetBubbleColor(3, false);
    EXPECT_EQ(log.Lines().size(), 2u);
}

// Neither 7 nor 3002 is a frozen code, yet the bubble stays frozen with the very same overlay
// object: changing the colour doesn't thaw it.
TEST_F(BubbleColorTest, RecolouringLeavesOnePartAndKeepsFrost) {
    Bubble& b = MakeBubble(504);
    engine::Ref<engine::GameObject> frost = b.FrostyPart();
    b.SetBubbleColor(7, false);
    b.SetBubbleColor(3002, false);
    EXPECT_EQ(PartCount(b), 1);
    EXPECT_EQ(b.ShowingPart->name, "ChangingBubble");
    EXPECT_TRUE(b.isFreezed);
    EXPECT_TRUE(frost);
    EXPECT_TRUE(b.FrostyPart() == frost);

    // A new frozen code brings its own overlay instead of a second one.
    b.SetBubbleColor(804, false);
    // Unlike PartCount, this loop doesn't skip destroyed children. The old overlay must therefore
    // have left the child list by the time SetBubbleColor returns, as no frame runs in between.
    int overlays = 0;
    for (engine::Transform* child : b.transform().children())
        if (child->gameObject().name == "Frosty") ++overlays;
    EXPECT_EQ(overlays, 1);
    EXPECT_EQ(PartCount(b), 1);
}

// The second argument of SetBubbleColor asks for the touch animation. Parts named Bubble have one
// state per ID, so 504 plays Touched-ID-5, while changing, ring and blank parts share the plain
// Touched state.
TEST_F(BubbleColorTest, TouchAnimationByPart) {
    struct Case {
        int code;
        const char* state;
        bool touchTrigger;
    };
    const Case cases[] = {{7, "Touched-ID-7", true}, {20, "Touched-ID-20", true}, {504, "Touched-ID-5", true},
                          {3004, "Touched", false},  {701, "Touched", false},     {903, "Touched", false}};
    // The service moves the animators on during a frame. It is needed for the step into Wobble;
    // the state checked before that is set by SetBubbleColor alone.
    engine->AddService<engine::AnimationService>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        Bubble& b = MakeBubble(1);
        b.SetBubbleColor(c.code, true);
        auto* animator = b.ShowingPart->GetComponent<engine::Animator>();
        ASSERT_NE(animator, nullptr);
        EXPECT_TRUE(animator->enabled());
        EXPECT_EQ(animator->currentState(), c.state);
        // The trigger carries a colour part on into its wobble at the next advance.
        engine.Frames(1);
        EXPECT_EQ(animator->currentState() == "Wobble", c.touchTrigger);
    }
    Bubble& quiet = MakeBubble(1);
    // Without the touch request the animator stays disabled, so a bubble that is merely placed
    // doesn't move.
    quiet.SetBubbleColor(2, false);
    EXPECT_FALSE(quiet.ShowingPart->GetComponent<engine::Animator>()->enabled());
}

using BubbleLinksTest = BubbleSceneFixture;

// Everything is checked without running a frame, so links and thawing must be settled when
// DisconnectBubble returns. The flag decides about the thaw; the links go in both cases.
TEST_F(BubbleLinksTest, DisconnectRemovesLinksAndThawsOnlyWhenKilled) {
    for (bool killed : {false, true}) {
        SCOPED_TRACE(killed);
        Bubble& centre = MakeBubble(1);
        Bubble& frozen = MakeBubble(204);
        Bubble& plain = MakeBubble(3);
        Bubble& elsewhere = MakeBubble(4);
        centre.linkedBubbles = {frozen, plain};
        // The centre comes first in this list and last in the next one, so a removal that relied
        // on its place would fail in one of them. The link to elsewhere has to survive.
        frozen.linkedBubbles = {centre, elsewhere};
        plain.linkedBubbles = {elsewhere, centre};
        elsewhere.linkedBubbles = {frozen, plain};

        centre.DisconnectBubble(killed);

        EXPECT_EQ(frozen.linkedBubbles, (std::vector<engine::Ref<Bubble>>{elsewhere}));
        EXPECT_EQ(plain.linkedBubbles, (std::vector<engine::Ref<Bubble>>{elsewhere}));
        EXPECT_EQ(centre.linkedBubbles.size(), 2u);  // its own links stay
        EXPECT_EQ(frozen.isFreezed, !killed);
        auto* frost = frozen.FrostyPart()->GetComponent<engine::Animator>();
        // The thaw shows on the overlay: its animator is switched on when the centre was killed
        // and stays off otherwise.
        EXPECT_EQ(frost->enabled(), killed);
        EXPECT_FALSE(plain.isFreezed);
    }
}

// Passing true also sends the call down the thawing path, where it meets a neighbour that no
// longer exists. The dead handle stays in the list, because a bubble doesn't clean up its own
// links here.
TEST_F(BubbleLinksTest, DisconnectSkipsDestroyedNeighbours) {
    Bubble& centre = MakeBubble(1);
    Bubble& gone = MakeBubble(2);
    centre.linkedBubbles = {gone};
    scene().DestroyImmediate(gone.gameObject());
    centre.DisconnectBubble(true);
    EXPECT_EQ(centre.linkedBubbles.size(), 1u);
}

TEST_F(BubbleLinksTest, UnFreezeThawsOnceAndLeavesOthersAlone) {
    Bubble& frozen = MakeBubble(604);
    engine->AddService<engine::AnimationService>();
    // The frozen flag clears at once, but the overlay needs time: its animator is enabled now,
    // enters Die on the next frame and hides the overlay later.
    frozen.UnFreeze();
    EXPECT_FALSE(frozen.isFreezed);
    auto* frost = frozen.FrostyPart()->GetComponent<engine::Animator>();
    EXPECT_TRUE(frost->enabled());
    engine.Frames(1);
    EXPECT_EQ(frost->currentState(), "Die");
    // The thaw animation switches the overlay off; the object itself stays.
    engine.Frames(40);
    EXPECT_TRUE(frozen.FrostyPart());
    EXPECT_FALSE(frozen.FrostyPart()->activeSelf());

    // On a bubble that was never frozen the call changes nothing, and in particular creates no
    // overlay.
    Bubble& plain = MakeBubble(6);
    plain.UnFreeze();
    EXPECT_FALSE(plain.isFreezed);
    EXPECT_FALSE(plain.FrostyPart());
}
