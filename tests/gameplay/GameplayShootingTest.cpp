// The shot queue, throwing through the mouse and the keys, swapping, and shot deductions.
#include <cmath>
#include <vector>

#include "bubble/BubbleKind.h"
#include "gameplay/GameplayFixture.h"
#include "platform/core/Log.h"

using engine::Key;

// Drives a running game scene frame by frame through scripted mouse, key and gamepad events, then
// reads the controller's queue, flight list, shot count and aim. A test first calls StartPlaying,
// which leaves a bubble loaded over the fake board. It then scripts events for coming frame
// numbers and runs enough frames to reach them, because a scripted event has no effect until its
// frame is run. Results lag the input: a throw leaves the cat 0.1 s after the lift, and swaps and
// deductions also take frames to finish, so the frame counts decide whether a check sees the
// middle or the end of an action.
class GameplayShootingTest : public GameplayFixture {
protected:
    // Can be called again within one test: Load then replaces the running scene and finds the
    // controller anew, so each table case starts with a fresh queue and aim. References taken from
    // an earlier scene must not be carried over.
    void StartPlaying(int shots = 10) {
        SetLevel(12, 1, shots, 100, 200, 300);
        LoadAndPlay();
        // RunUntilLoaded gives up quietly at its frame limit, so the loaded bubble is checked here
        // before a test dereferences it.
        ASSERT_TRUE(ctrl->_loadedBubble);
    }
};

TEST_F(GameplayShootingTest, AMouseTapInTheAreaThrowsTheLoadedBubbleTowardsIt) {
    StartPlaying(10);
    EXPECT_EQ(ctrl->ShotsShown(), 10);
    EXPECT_EQ(ctrl->txtRemain->text, "10");
    // Held by reference because the queue moves on after the throw and _loadedBubble then names
    // another bubble; the flight list is compared with this one.
    const engine::Ref<Bubble> thrown = ctrl->_loadedBubble;

    engine.ScriptClick(NextFrame(), Screen(0, 1));
    engine.Frames(2);
    EXPECT_EQ(Cat(), "state2");
    EXPECT_EQ(LiveFlying(), 0) << "the bubble leaves 0.1 s after the lift";
    engine.Frames(6);
    ASSERT_EQ(LiveFlying(), 1);
    EXPECT_TRUE(ctrl->_flyingBubbles[0] == thrown);
    // The tap is straight above the loaded bubble, so the unit direction is (0, 1) and the
    // velocity is (0, kFlightStep). Aim angles are in degrees counted from the right, which makes
    // straight up 90.
    EXPECT_NEAR(thrown->velocity.x, 0, 1e-6f);
    EXPECT_NEAR(thrown->velocity.y, kFlightStep, 1e-6f);
    EXPECT_EQ(ctrl->keyAim.angle, 90);
    EXPECT_FALSE(ctrl->_shootArrow->gameObject().activeSelf());
    engine.Frames(30);
    EXPECT_EQ(Cat(), "state1");
    EXPECT_EQ(ctrl->ShotsShown(), 9);
    EXPECT_EQ(ctrl->txtRemain->text, "9");
}

TEST_F(GameplayShootingTest, ASecondThrowBeforeTheFirstLetsGoThrowsNothing) {
    StartPlaying(10);
    const long long f = NextFrame();
    engine.ScriptClick(f, Screen(0.5f, 1));
    // Two frames after the first click the first bubble is still in the cat's hands, inside the
    // 0.1 s delay. The two taps lie on opposite sides of the cat, so the sign of velocity.x tells
    // which aim was used.
    engine.ScriptClick(f + 2, Screen(-0.5f, 1));
    engine.Frames(60);
    EXPECT_EQ(LiveFlying(), 1);
    EXPECT_EQ(ctrl->ShotsShown(), 9);
    EXPECT_GT(ctrl->_flyingBubbles[0]->velocity.x, 0) << "the first aim was thrown";
    ASSERT_TRUE(ctrl->_loadedBubble);
    EXPECT_FALSE(ctrl->_loadedBubble->isMoving);
}

// The flight's wall check only answers; the flight itself lets a bubble below the bottom go:
// out of the flight list as its exit begins.
TEST_F(GameplayShootingTest, ABubbleBelowTheBottomLeavesTheFlightAndTheWallCheckChangesNothing) {
    StartPlaying(10);
    const engine::Ref<Bubble> thrown = ctrl->_loadedBubble;
    engine.ScriptClick(NextFrame(), Screen(0, 1));
    engine.Frames(8);
    ASSERT_EQ(LiveFlying(), 1);
    // Called directly with a made-up position: the answer depends on the point passed in, and the
    // flight list must be the same length afterwards.
    EXPECT_EQ(ctrl->onBubbleMove({0, -5, 0}, *thrown), Bubble::BELOW_BOTTOM_WALL);
    EXPECT_EQ(LiveFlying(), 1);

    // Velocity is distance per frame: starting 0.1 above the line and falling 0.2, the bubble ends
    // one frame later 0.1 below it, so a single frame is enough to trigger the exit.
    thrown->transform().SetPosition({0, play::flight::BOTTOM_LINE + 0.1f, 0});
    thrown->velocity = {0, -0.2f};
    engine.Frames(1);
    EXPECT_EQ(LiveFlying(), 0);
    EXPECT_TRUE(thrown->markedToKill);
}

TEST_F(GameplayShootingTest, ALiftOutsideTheAreaAimsButThrowsNothing) {
    StartPlaying(10);
    using K = engine::ScriptedEvent::Kind;
    const long long f = NextFrame();
    // Press at (1, 1), drag to (-1, 2) on f + 2, drag below the aiming area on f + 4, lift there
    // on f + 5. The frame gaps let the checks below look at the arrow between the steps.
    engine.backend().Script({{.frame = f, .kind = K::MouseMove, .position = Screen(1, 1)},
                             {.frame = f, .kind = K::MouseDown, .position = Screen(1, 1)},
                             {.frame = f + 2, .kind = K::MouseMove, .position = Screen(-1, 2)},
                             {.frame = f + 4, .kind = K::MouseMove, .position = Screen(0, -3.7f)},
                             {.frame = f + 5, .kind = K::MouseUp, .position = Screen(0, -3.7f)}});
    // Runs f to f + 2, so the arrow must already follow the drag to (-1, 2) and not the press
    // point. 57.29578 turns radians into degrees.
    engine.Frames(3);
    EXPECT_TRUE(ctrl->_shootArrow->gameObject().activeSelf());
    EXPECT_NEAR(ctrl->_shootArrow->transform().rotation(), std::atan2(2 - kLoadedSlot.y, -1.0f) * 57.29578f,
                1e-3f);
    engine.Frames(2);
    EXPECT_FALSE(ctrl->_shootArrow->gameObject().activeSelf()) << "dragged out of the area";
    // Covers the lift on f + 5 and well over the 0.1 s a throw would need to leave the cat, so an
    // empty flight list means that nothing was thrown.
    engine.Frames(20);
    EXPECT_EQ(LiveFlying(), 0);
    EXPECT_FALSE(ctrl->_usingArrow);
}

// Of the 20 held frames, 1 is the tap's step, 7 are the pause and 12 turn by STEP + SPEEDUP * i
// for i from 0 to 11. That sum is 12 * STEP + 66 * SPEEDUP. A 5-frame hold ends within the pause
// and so turns one step only.
TEST_F(GameplayShootingTest, ATapIsAFineStepAHeldKeySpeedsUpAndShiftKeepsItFine) {
    // Twenty frames held: the tap's step, a pause, then twelve frames speeding up.
    const float held20 = KeyAim::STEP + 12 * KeyAim::STEP + KeyAim::SPEEDUP * (11 * 12 / 2);
    struct Case {
        const char* name;
        Key key;
        int frames;
        bool shift;
        // Expected change of the aim angle in degrees; left is positive, because angles grow
        // counter-clockwise.
        float turn;
    };
    const Case cases[] = {
        {"tap left", Key::Left, 1, false, KeyAim::STEP},
        {"short tap right", Key::Right, 5, false, -KeyAim::STEP},
        {"held left", Key::Left, 20, false, held20},
        {"held with shift", Key::Left, 20, true, KeyAim::STEP + 12 * KeyAim::FINE_STEP},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartPlaying(10);
        const float before = ctrl->keyAim.angle;
        const long long f = NextFrame();
        // Shift is held one frame longer than the arrow key, so no frame of the turn runs without
        // it and speeds up.
        if (c.shift) engine.ScriptKey(f, Key::Shift, c.frames + 1);
        engine.ScriptKey(f, c.key, c.frames);
        engine.Frames(c.frames + 2);
        EXPECT_NEAR(ctrl->keyAim.angle - before, c.turn, 1e-3f);
    }
    // Held long, the aim turns at the fastest speed.
    StartPlaying(10);
    // The key is scripted for 45 frames so that it is still down during frame 41, the one
    // measured. The difference over that single frame is the turning speed.
    engine.ScriptKey(NextFrame(), Key::Left, 45);
    engine.Frames(40);
    const float a = ctrl->keyAim.angle;
    engine.Frames(1);
    EXPECT_NEAR(ctrl->keyAim.angle - a, KeyAim::FASTEST, 1e-3f);
}

TEST_F(GameplayShootingTest, ArrowKeysTurnTheAimWithinTheAreaSpaceThrowsAndTabSwaps) {
    StartPlaying(10);
    engine.ScriptKey(NextFrame(), Key::Left, 20);
    engine.Frames(21);
    EXPECT_GT(ctrl->keyAim.angle, 90);
    EXPECT_TRUE(ctrl->_shootArrow->gameObject().activeSelf());
    EXPECT_NEAR(ctrl->_shootArrow->transform().rotation(), ctrl->keyAim.angle, 1e-3f);

    // Held long enough, the aim stops where a touch in the area could still reach: its bottom
    // corner at the right wall.
    engine.ScriptKey(NextFrame(), Key::Right, 200);
    engine.Frames(201);
    const float corner =
        std::atan2(V::AIM_AREA_BOTTOM - kLoadedSlot.y, GameplayController::RightWall - kLoadedSlot.x);
    EXPECT_NEAR(ctrl->keyAim.angle, corner * 57.29578f, 0.6f);

    const int waitingId = ctrl->_waitingBubble->ID;
    // Gives the waiting bubble a colour other than its present one, since FakeBoard answers every
    // draw with the same colour. With two bubbles alike, an arrow that kept its old currentID
    // after the swap would go unnoticed.
    ctrl->_waitingBubble->SetBubbleColor(waitingId == 4 ? 5 : 4, false);
    const engine::Ref<Bubble> before = ctrl->_loadedBubble;
    engine.ScriptKey(NextFrame(), Key::Tab);
    engine.Frames(25);
    EXPECT_TRUE(ctrl->_waitingBubble == before);
    EXPECT_EQ(arrow->currentID, ctrl->_loadedBubble->ID);
    EXPECT_EQ(ctrl->ShotsShown(), 10) << "a swap never changes the stock";

    const engine::Ref<Bubble> thrown = ctrl->_loadedBubble;
    engine.ScriptKey(NextFrame(), Key::Space);
    engine.Frames(10);
    ASSERT_EQ(LiveFlying(), 1);
    EXPECT_TRUE(ctrl->_flyingBubbles[0] == thrown);
    // The velocity is split into direction and length: the direction must match the key aim, and
    // the length must be the same step per frame as for a mouse throw.
    const engine::Vec2 v = thrown->velocity;
    EXPECT_NEAR(std::atan2(v.y, v.x) * 57.29578f, ctrl->keyAim.angle, 0.01f);
    EXPECT_NEAR(v.Length(), kFlightStep, 1e-5f);
}

TEST_F(GameplayShootingTest, AGamepadAimsSwapsAndThrowsAsTheKeysDo) {
    StartPlaying(10);
    using K = engine::ScriptedEvent::Kind;
    using engine::PadAxis;
    using engine::PadButton;
    long long f = NextFrame();
    // The stick goes back to 0.1, not to 0, and that must count as rest: the d-pad check below
    // expects exactly one STEP, which any leftover turning would spoil.
    engine.backend().Script({{.frame = f, .kind = K::PadAxis, .axis = PadAxis::LeftX, .value = 0.9f},
                             {.frame = f + 30, .kind = K::PadAxis, .axis = PadAxis::LeftX, .value = 0.1f}});
    engine.Frames(32);
    const float aimed = ctrl->keyAim.angle;
    EXPECT_LT(aimed, 85) << "the stick to the right turns the aim right";
    engine.backend().Script(
        {{.frame = NextFrame(), .kind = K::PadButtonDown, .button = PadButton::DPadLeft},
         {.frame = NextFrame() + 1, .kind = K::PadButtonUp, .button = PadButton::DPadLeft}});
    engine.Frames(3);
    EXPECT_NEAR(ctrl->keyAim.angle, aimed + KeyAim::STEP, 1e-3f) << "a d-pad tap: one step";

    const engine::Ref<Bubble> waiting = ctrl->_waitingBubble;
    f = NextFrame();
    engine.backend().Script({{.frame = f, .kind = K::PadButtonDown, .button = PadButton::X},
                             {.frame = f + 1, .kind = K::PadButtonUp, .button = PadButton::X}});
    // Lets the swapped bubbles finish their hop, as the throw that follows needs a loaded bubble
    // at rest.
    engine.Frames(25);
    EXPECT_TRUE(ctrl->_loadedBubble == waiting) << "X swaps";

    const engine::Ref<Bubble> thrown = ctrl->_loadedBubble;
    f = NextFrame();
    engine.backend().Script({{.frame = f, .kind = K::PadButtonDown, .button = PadButton::A},
                             {.frame = f + 1, .kind = K::PadButtonUp, .button = PadButton::A}});
    engine.Frames(10);
    ASSERT_EQ(LiveFlying(), 1) << "A throws";
    EXPECT_TRUE(ctrl->_flyingBubbles[0] == thrown);

    f = NextFrame();
    engine.backend().Script({{.frame = f, .kind = K::PadButtonDown, .button = PadButton::Start},
                             {.frame = f + 1, .kind = K::PadButtonUp, .button = PadButton::Start}});
    engine.Frames(2);
    EXPECT_TRUE(ctrl->gamePaused) << "Start pauses";
}

TEST_F(GameplayShootingTest, TheSwapAreaSwapsOnlyBubblesAtRest) {
    StartPlaying(10);
    const engine::Ref<Bubble> loaded = ctrl->_loadedBubble;
    const engine::Ref<Bubble> waiting = ctrl->_waitingBubble;
    engine.ScriptClick(NextFrame(), Screen(kWaitingSlot.x, kWaitingSlot.y));
    engine.Frames(2);
    // The two references change places at once, while the bubbles themselves are still hopping to
    // their new slots. isMoving is what tells the two stages apart.
    EXPECT_TRUE(ctrl->_loadedBubble == waiting);
    EXPECT_TRUE(ctrl->_waitingBubble == loaded);
    EXPECT_TRUE(ctrl->_loadedBubble->isMoving);
    // Still hopping: a second tap does nothing.
    engine.ScriptClick(NextFrame(), Screen(kWaitingSlot.x, kWaitingSlot.y));
    engine.Frames(2);
    EXPECT_TRUE(ctrl->_loadedBubble == waiting);
    engine.Frames(30);
    EXPECT_EQ(ctrl->_loadedBubble->transform().position(), kLoadedSlot);
    EXPECT_EQ(ctrl->_waitingBubble->transform().position(), kWaitingSlot);
}

// The swap area holds both queued bubbles and is the same on both sides of the cat; the
// aiming area above it throws wherever it is pressed.
TEST_F(GameplayShootingTest, TheSwapAreaIsTheQueuedBubblesMirroredAboutTheCat) {
    enum class Does { Swap, Throw, Nothing };
    struct Case {
        float x, y;
        Does does;
        const char* what;
    };
    // The waiting slot lies to the cat's left, so w is negative and -w is its mirror on the right.
    const float w = kWaitingSlot.x, low = kWaitingSlot.y, high = kLoadedSlot.y;
    const Case cases[] = {
        {w, low, Does::Swap, "the waiting bubble"},
        {-w, low, Does::Swap, "its mirror at the cat's right"},
        {kLoadedSlot.x, high, Does::Swap, "the loaded bubble"},
        {0, -3.3f, Does::Swap, "the cat"},
        {w - 0.4f, low - 0.4f, Does::Swap, "just off the waiting bubble"},
        {-w + 0.4f, low - 0.4f, Does::Swap, "its mirror"},
        {-0.9f, -1.62f, Does::Swap, "below the aiming area, left"},
        {0.9f, -1.62f, Does::Swap, "below the aiming area, right"},
        {-2.05f, -3, Does::Nothing, "by the left wall"},
        {2.05f, -3, Does::Nothing, "by the right wall"},
        {-1.8f, -1.2f, Does::Throw, "low in the aiming area, left"},
        {1.8f, -1.2f, Does::Throw, "low in the aiming area, right"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        StartPlaying(10);
        const engine::Ref<Bubble> loaded = ctrl->_loadedBubble;
        engine.ScriptClick(NextFrame(), Screen(k.x, k.y));
        engine.Frames(20);
        // A throw also changes the loaded bubble, because the waiting one moves up, so a swap is
        // recognised by a changed loaded bubble with nothing in flight.
        EXPECT_EQ(!(ctrl->_loadedBubble == loaded) && LiveFlying() == 0, k.does == Does::Swap);
        EXPECT_EQ(LiveFlying(), k.does == Does::Throw ? 1 : 0);
    }
}

// A deduction lands 0.95 s after the blank bubble bursts.
TEST_F(GameplayShootingTest, AShotDeductionTakesFromTheStockThenTheQueue) {
    // Stock 2 falls to 1 and both queued bubbles stay. Stock 1 falls to 0 and the waiting bubble
    // goes as well. Stock 0 stays at 0, never -1, and the waiting bubble goes. With no waiting
    // bubble either, the loaded one is taken and the level is lost.
    struct Case {
        const char* name;
        int stock;
        bool dropWaiting;
        int stockAfter;
        bool waitingAfter, loadedAfter;
        const char* result;
    };
    const Case cases[] = {
        {"stock of two", 2, false, 1, true, true, "playing"},
        {"stock of one", 1, false, 0, false, true, "playing"},
        {"stock of none", 0, false, 0, false, true, "playing"},
        {"only the loaded bubble left", 0, true, 0, false, false, "lost"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartPlaying(10);
        // Set after play has begun, so the queue is already full and only the stock differs
        // between the cases.
        ctrl->RemainBubbleShoot = c.stock;
        if (c.dropWaiting) {
            ctrl->_waitingBubble->gameObject().SetActive(false);
            ctrl->_waitingBubble = nullptr;
        }
        ctrl->ReduceShootTrigger({1, 2, 0});
        // reduceShoot counts deductions still on their way: it rises as soon as one is triggered
        // and is back at 0 once it has landed.
        EXPECT_EQ(ctrl->reduceShoot, 1);
        if (c.stock == 0) {
            // A deduction on its way will take a queued bubble: no aiming meanwhile.
            ctrl->TouchBegan({0, 1, 0});
            EXPECT_FALSE(ctrl->_usingArrow);
        }
        // At 60 frames a second the 0.95 s delay is 57 frames, so 60 leave little to spare; a
        // longer delay needs more frames here.
        engine.Frames(60);
        EXPECT_EQ(ctrl->reduceShoot, 0);
        EXPECT_EQ(ctrl->RemainBubbleShoot, c.stockAfter);
        EXPECT_EQ(bool(ctrl->_waitingBubble), c.waitingAfter);
        EXPECT_EQ(bool(ctrl->_loadedBubble), c.loadedAfter);
        EXPECT_EQ(ctrl->ResultText(), c.result);
        EXPECT_EQ(ctrl->txtRemain->text, std::to_string(ctrl->ShotsShown()));
    }
}

TEST_F(GameplayShootingTest, DestroyedBubblesCountAsAbsentEverywhere) {
    StartPlaying(10);
    engine.ScriptClick(NextFrame(), Screen(0, 1));
    engine.Frames(9);
    ASSERT_EQ(LiveFlying(), 1);
    engine::Scene& s = engine->ActiveScene();
    // Destroys the object at once behind the controller's back. Its entry stays in the flight list
    // as a reference that tests false, which is why index 0 can still be read further down.
    s.DestroyImmediate(ctrl->_flyingBubbles[0]->gameObject());
    RunUntilLoaded();
    s.DestroyImmediate(ctrl->_loadedBubble->gameObject());
    s.DestroyImmediate(ctrl->_waitingBubble->gameObject());
    // Checked before another frame runs, since the next frames would refill the queue and hide how
    // the empty references are read.
    EXPECT_FALSE(ctrl->HasAnyChance());
    EXPECT_EQ(ctrl->ShotsShown(), ctrl->RemainBubbleShoot);
    ctrl->AddBubbleToKillList(ctrl->_flyingBubbles[0]);
    EXPECT_TRUE(ctrl->KillList.empty());
    // The next frames refill the queue from the stock; the dead flyer is simply skipped.
    RunUntilLoaded();
    EXPECT_TRUE(ctrl->_loadedBubble);
    EXPECT_TRUE(ctrl->HasAnyChance());
    EXPECT_EQ(LiveFlying(), 0);
}

// The swap comes 2 frames into the cat's 0.1 s swing, before the bubble would leave.
TEST_F(GameplayShootingTest, ASwapDuringTheSwingThrowsNothingAndTheCatStandsAgain) {
    StartPlaying(10);
    const long long f = NextFrame();
    engine.ScriptClick(f, Screen(0, 1));
    engine.ScriptClick(f + 2, Screen(kWaitingSlot.x, kWaitingSlot.y));
    engine.Frames(4);
    EXPECT_EQ(Cat(), "state2");
    // Long enough for the cancelled throw to have left. The cat has to go back to state1 although
    // no bubble was released, and the shot count must be untouched.
    engine.Frames(60);
    EXPECT_EQ(LiveFlying(), 0);
    EXPECT_EQ(ctrl->ShotsShown(), 10);
    EXPECT_EQ(Cat(), "state1");
}

TEST_F(GameplayShootingTest, TabWaitsLikeATouchForADeductionThatWillTakeAQueuedBubble) {
    StartPlaying(10);
    ctrl->RemainBubbleShoot = 0;
    const engine::Ref<Bubble> loaded = ctrl->_loadedBubble;
    ctrl->ReduceShootTrigger({1, 2, 0});
    engine.ScriptKey(NextFrame(), Key::Tab);
    // Three frames are far less than the 0.95 s the deduction takes, so it is still pending when
    // Tab arrives. An unchanged loaded bubble that is not moving shows that no swap began.
    engine.Frames(3);
    EXPECT_TRUE(ctrl->_loadedBubble == loaded);
    EXPECT_FALSE(ctrl->_loadedBubble->isMoving);
}

// After a shot the queued bubbles whose colour has left the field take one that is still there.
// With no colour bubble left (anchors and iron only) the board's draw has none to give, and
// the bubbles keep theirs rather than turning into bubbles with no kind and no picture.
TEST_F(GameplayShootingTest, QueuedBubblesTakeAColourStillOnTheFieldOrKeepTheirOwn) {
    struct Case {
        const char* name;
        std::vector<int> field;
        int drawn;  // what the board's colour draw answers
        int waiting, loaded;
        int waitingAfter, loadedAfter;
        // Whether needUpdateBullet should still be set after the frame: an empty field leaves the
        // update for later, while a field without colour bubbles finishes it with nothing changed.
        bool stillToDo;
    };
    // In the second case the field holds 2 and 4: waiting colour 1 is gone and takes the drawn 4,
    // while loaded colour 2 is still there and stays. A draw of -1 means there is no colour to
    // give.
    const Case cases[] = {
        {"colours gone from the field", {4, 13}, 4, 1, 2, 4, 4, false},
        {"a colour still there is kept", {2, 4}, 4, 1, 2, 4, 2, false},
        {"reward shots keep their kind",
         {4},
         4,
         BubbleKind::RAINBOW,
         BubbleKind::BOMB,
         BubbleKind::RAINBOW,
         BubbleKind::BOMB,
         false},
        {"only iron and an anchor left", {13, 15}, -1, 1, 2, 1, 2, false},
        {"an empty field waits", {}, -1, 1, 2, 1, 2, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        StartPlaying(10);
        // StartPlaying vouches only for the loaded bubble, and this test recolours both.
        ASSERT_TRUE(ctrl->_waitingBubble);
        for (int id : k.field) {
            Bubble* b = LooseBubble();
            b->SetBubbleColor(id, false);
            fake->_bubbleList.push_back(engine::Ref<Bubble>(b));
        }
        ctrl->_waitingBubble->SetBubbleColor(k.waiting, false);
        ctrl->_loadedBubble->SetBubbleColor(k.loaded, false);
        fake->colour = k.drawn;
        engine::LogCapture log;
        // Setting the flag by hand asks for the update on the next frame, so no shot has to be
        // flown and the field stays as filled above.
        ctrl->needUpdateBullet = true;
        engine.Frames(1);
        EXPECT_EQ(ctrl->_waitingBubble->ID, k.waitingAfter);
        EXPECT_EQ(ctrl->_loadedBubble->ID, k.loadedAfter);
        EXPECT_EQ(ctrl->needUpdateBullet, k.stillToDo);
        // The streamed message is evaluated only when the expectation fails, which is when there
        // is a line for front() to return.
        EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
        EXPECT_TRUE(ctrl->_waitingBubble->ShowingPart && ctrl->_loadedBubble->ShowingPart);
    }
}
