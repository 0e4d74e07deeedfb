// Bursting, falling and launching bubbles.
#include "BubbleSceneFixture.h"
#include "audio/BaseManager.h"
#include "board/IBubbleBoard.h"
#include "bubble/SquirrelCounterController.h"
#include "platform/physics/Rigidbody2D.h"

namespace {
// Counts the frames in which a one-shot sound object exists (they go at the end of a frame
// when the clip is silent).
struct SoundWatcher : engine::Component {
    // A case sets this back to 0 before its burst, so the value belongs to one case. It counts
    // frames rather than sounds: an object that lived for two frames would give 2.
    int heard = 0;
    // The lookup is by name and runs late in the frame, so it still sees an object that was made
    // earlier in the same frame and goes at its end.
    void LateUpdate() override {
        if (scene().Find("AudioPlayObject")) ++heard;
    }
};
}  // namespace

// Adds a physics world and a score-keeping controller to the base scene. Bubbles look for the
// controller on their first frame, so it has to exist before a test calls Ready.
class BubbleExitTest : public BubbleSceneFixture {
protected:
    // The base set-up must come first, because it loads the scene in which the controller is
    // created.
    void SetUp() override {
        BubbleSceneFixture::SetUp();
        engine->AddService<engine::PhysicsWorld>();
        controller = &MakeController();
    }

    // Walks the root objects and compares names, so a face parented to another object would be
    // missed.
    int Faces() {
        int n = 0;
        for (engine::GameObject* root : scene().RootObjects())
            if (root->name == "SquirrelFace") ++n;
        return n;
    }

    // The prefab is set before the frame runs, so the counter's first frame already finds it. A
    // test calls this before it bursts a ring.
    void AddSquirrelCounter() {
        auto& counter = scene().CreateObject("SquirrelCounter").AddComponent<SquirrelCounterController>();
        counter.facePrefab = SquirrelFacePrefab;
        engine.Frames(1);
    }

    // Borrowed from the scene, which owns the component; SetUp fills it again for each test.
    GameplayController* controller = nullptr;
};

// The bounds fit a wait of 0.05 s per delay count: 7 counts make 0.35 s, which lies between frame
// 20 (0.333 s) and frame 22 (0.367 s).
TEST_F(BubbleExitTest, KillWaitsItsDelayThenPopsAndPaysTenPoints) {
    Bubble& b = Ready(4, {0.5f, 1});
    b.dieDelayCount = 7;
    // The handle turns false once the bubble is destroyed, so it can be tested at the end, when
    // the plain reference b may no longer be used.
    engine::Ref<Bubble> ref(b);
    engine::Ref<engine::GameObject> part = b.ShowingPart;
    controller->StartSequence(b.kill());
    // No frame has run yet: starting the sequence runs its first part at once, so the mark is set
    // before the delay begins.
    EXPECT_TRUE(b.markedToKill);

    engine.Frames(20);  // 0.33 s
    EXPECT_TRUE(part->activeSelf());
    EXPECT_EQ(ActiveEffects(manager->BubbleExplosions()), 0);
    engine.Frames(2);  // 0.367 s
    EXPECT_FALSE(part->activeSelf());
    ASSERT_EQ(ActiveEffects(manager->BubbleExplosions()), 1);
    EXPECT_EQ(manager->BubbleExplosions()[0]->transform().position(), (engine::Vec3{0.5f, 1, 0}));
    EXPECT_EQ(controller->CurrentScore, 0);

    // The points come about a second after the pop while the bubble still exists; the object
    // itself goes within roughly another second.
    engine.Frames(60);  // the pop wait
    EXPECT_EQ(controller->CurrentScore, 10);
    EXPECT_TRUE(controller->needUpdateHUD);
    EXPECT_TRUE(ref);
    engine.Frames(61);
    EXPECT_FALSE(ref);
}

// With the delay count left at its default the sequence still yields once, so the part stays
// visible until a frame has run.
TEST_F(BubbleExitTest, KillWithoutDelayPopsOnTheNextFrame) {
    Bubble& b = Ready(4);
    engine::Ref<engine::GameObject> part = b.ShowingPart;
    controller->StartSequence(b.kill());
    EXPECT_TRUE(part->activeSelf());
    engine.Frames(1);
    EXPECT_FALSE(part->activeSelf());
}

// Codes 3 and 14 share the plain effect and stay silent, while 20 and 19 each have a pool of their
// own and a sound. The sound flag of a case becomes an expected count of 1 or 0 frames.
TEST_F(BubbleExitTest, EffectAndSoundByKind) {
    auto& sounds = scene().CreateObject("BaseManager").AddComponent<BaseManager>();
    sounds.sfxBomb = engine::AudioClip::Load("sounds/sfxBomb.wav");
    auto& watcher = scene().CreateObject("Watcher").AddComponent<SoundWatcher>();
    engine.Frames(1);
    struct Case {
        int code;
        int plain, bomb, rainbow;
        bool sound;
    };
    const Case cases[] = {
        {3, 1, 0, 0, false}, {20, 0, 1, 0, true}, {19, 0, 0, 1, true}, {14, 1, 0, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        Bubble& b = Ready(c.code);
        // The watcher is shared by the cases, so without this reset the count from 20 would carry
        // over into 19.
        watcher.heard = 0;
        controller->StartSequence(b.kill());
        engine.Frames(1);
        EXPECT_EQ(ActiveEffects(manager->BubbleExplosions()), c.plain);
        EXPECT_EQ(ActiveEffects(manager->BombExplosions()), c.bomb);
        EXPECT_EQ(ActiveEffects(manager->RainbowExplosions()), c.rainbow);
        EXPECT_EQ(watcher.heard, c.sound ? 1 : 0);
        engine.Frames(120);  // effects hidden, sound objects gone
    }
}

TEST_F(BubbleExitTest, OnlyABurstingBlankBubbleCostsAShot) {
    // Without tweens the deduction lands at once, so the stock shows it.
    controller->RemainBubbleShoot = 20;
    // 503 is colour 5 with modifier 3, the blank kind. The same code is dropped here and burst
    // below, so the way out is the one difference between the two halves.
    Bubble& fallen = Ready(503);
    engine::Ref<Bubble> fallenRef(fallen);
    controller->StartSequence(fallen.drop());
    // 130 frames are about 2.2 s, enough for the fall of one second and the wait after it. The
    // fallen bubble is gone before the second half starts, so it can't cause the later deduction.
    engine.Frames(130);
    EXPECT_EQ(controller->RemainBubbleShoot, 20);
    EXPECT_FALSE(fallenRef);

    Bubble& burst = Ready(503);
    controller->StartSequence(burst.kill());
    engine.Frames(130);
    EXPECT_EQ(controller->RemainBubbleShoot, 19);
}

// 301 and 801 are squirrel rings (modifier 1) of different colours. Four delay counts fit 0.2 s,
// between frame 10 (0.167 s) and frame 14 (0.233 s).
TEST_F(BubbleExitTest, ASquirrelRingSendsOneFaceWhenItsSequenceGetsThere) {
    AddSquirrelCounter();
    Bubble& burst = Ready(301);
    burst.dieDelayCount = 4;
    controller->StartSequence(burst.kill());
    engine.Frames(10);  // 0.167 s: still waiting
    EXPECT_EQ(Faces(), 0);
    engine.Frames(4);
    EXPECT_EQ(Faces(), 1);

    // The first face is still in flight here, so the count of 2 holds both. A drop sends its face
    // inside StartSequence, whereas a burst sends it after the delay.
    Bubble& fallen = Ready(801);
    controller->StartSequence(fallen.drop());
    EXPECT_EQ(Faces(), 2);  // at once
    engine.Frames(130);
    EXPECT_EQ(Faces(), 0);  // the faces reached the counter and went
}

// A burst without delay pops on the next frame, so two frames are enough to show that no face
// follows.
TEST_F(BubbleExitTest, ARingWithoutACounterSpawnsNoFace) {
    Bubble& b = Ready(301);
    controller->StartSequence(b.kill());
    engine.Frames(2);
    EXPECT_EQ(Faces(), 0);
}

// 204 is a frozen bubble of colour 2, so the test can also check that the frost overlay is hidden
// with the coloured part.
TEST_F(BubbleExitTest, DropFallsWithASimulatedBodyThenPaysTenPoints) {
    Bubble& b = Ready(204, {0, 2});
    engine::Ref<Bubble> ref(b);
    auto* body = b.gameObject().GetComponent<engine::Rigidbody2D>();
    ASSERT_TRUE(body->isKinematic());
    controller->StartSequence(b.drop());
    EXPECT_TRUE(b.markedToKill);
    // The drop takes the bubble off the field, so that it falls on its own in world space.
    EXPECT_EQ(b.transform().parent(), nullptr);
    EXPECT_FALSE(body->isKinematic());

    engine.Frames(55);  // it is pushed up a little first
    EXPECT_LT(b.transform().position().y, 2.0f);
    engine.Frames(8);  // past 1 s: stopped and burst, frost hidden
    EXPECT_TRUE(body->isKinematic());
    // The height is kept and compared five frames later: once the body is kinematic again, gravity
    // must not move it during the wait for the points.
    const float stoppedAt = b.transform().position().y;
    engine.Frames(5);
    EXPECT_FLOAT_EQ(b.transform().position().y, stoppedAt);
    EXPECT_FALSE(b.ShowingPart->activeSelf());
    EXPECT_FALSE(b.FrostyPart()->activeSelf());
    EXPECT_EQ(controller->CurrentScore, 0);

    engine.Frames(60);
    EXPECT_EQ(controller->CurrentScore, 10);
    EXPECT_FALSE(ref);
}

// The argument is the number of points to pay. Unlike kill and drop, this exit leaves markedToKill
// false, though it too ends with the bubble destroyed.
TEST_F(BubbleExitTest, ShootUpRisesAndPaysItsPoints) {
    Bubble& b = Ready(6, {0, -3});
    engine::Ref<Bubble> ref(b);
    controller->StartSequence(b.shootUp(250));
    EXPECT_FALSE(b.markedToKill);
    engine.Frames(30);
    EXPECT_GT(b.transform().position().y, -3.0f);
    engine.Frames(95);
    EXPECT_EQ(controller->CurrentScore, 250);
    EXPECT_FALSE(ref);
}

TEST_F(BubbleExitTest, ADestroyedBubbleLeavesTheBoardList) {
    // A frozen bubble burst by an effect stays listed until its burst destroys it.
    struct ListBoard : IBubbleBoard {
        std::vector<engine::Ref<Bubble>> list;
        // Hands out the address of the board's own vector, so a removal made through it shows up
        // in the list that the test compares.
        std::vector<engine::Ref<Bubble>>* getBubbleList() override { return &list; }
    };
    auto& board = scene().CreateObject("Board").AddComponent<ListBoard>();
    controller->_bubbleBoard = engine::Ref<IBubbleBoard>(board);
    Bubble& frozen = Ready(404);
    Bubble& other = Ready(2);
    // The frozen bubble is listed together with one that stays, so the final comparison shows that
    // its entry is erased, not left behind as a dead handle, and that the other entry survives.
    board.list = {other, frozen};
    controller->StartSequence(frozen.kill());
    engine.Frames(125);
    EXPECT_EQ(board.list, (std::vector<engine::Ref<Bubble>>{other}));
}
