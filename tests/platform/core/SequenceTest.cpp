/*
 * Checks when coroutine sequences run, wait, resume and end. A Runner component owns the sequences
 * and writes a line to its log at each point reached, so a missing line shows that a sequence went
 * no further. Starting a sequence runs it at once up to its first wait, and from there it moves on
 * as the tests run frames or stop it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/HeadlessEngine.h"

using namespace engine;

namespace {

struct Runner : Component {
    std::vector<std::string> log;

    Sequence Waits() {
        log.push_back("start");
        co_await NextFrame();
        log.push_back("frame " + std::to_string(Time::frameCount()));
        co_await WaitSeconds(0.1f);
        log.push_back("seconds " + std::to_string(Time::frameCount()));
        co_await EndOfFrame();
        log.push_back("end of frame");
        co_await NextPhysicsStep();
        log.push_back("physics");
    }
    Sequence Child() {
        log.push_back("child in");
        co_await WaitSeconds(0.05f);
        log.push_back("child out");
    }
    Sequence Parent() {
        log.push_back("parent in");
        co_await Child();
        log.push_back("parent out");
    }
    Sequence Forever() {
        for (;;) {
            log.push_back("tick");
            co_await NextFrame();
        }
    }
    // The owner is gone by the time the co_await is reached, so neither the child's first line nor
    // the line after it may be logged.
    Sequence DestroysOwnerThenAwaits() {
        log.push_back("destroying");
        scene().DestroyImmediate(gameObject());
        co_await Child();
        log.push_back("never");
    }
    // Waits for a sequence that was started on its own, whereas Parent runs its child inline as
    // part of itself.
    Sequence AwaitsHandle(SequenceHandle other) {
        co_await other;
        log.push_back("other ended");
    }
    Sequence StopsItself() {
        log.push_back("before");
        // Stopping does not cut the function off here; it runs on to the next co_await and is not
        // resumed from there.
        StopAllSequences();
        co_await NextFrame();
        log.push_back("never");
    }
};

class SequenceTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine->RegisterScene("S", [](Scene&) {});
        engine->LoadScene("S");
        runner = &engine->ActiveScene().CreateObject("r").AddComponent<Runner>();
    }
    testing_support::HeadlessEngine engine;
    Runner* runner = nullptr;
};

TEST_F(SequenceTest, RunsToFirstWaitAtOnceThenResumesAtEachWaitKind) {
    runner->StartSequence(runner->Waits());
    EXPECT_EQ(runner->log, (std::vector<std::string>{"start"}));
    engine.Frames(12);
    ASSERT_EQ(runner->log.size(), 5u);
    // The first wait ends in frame 1. The 0.1 s wait then takes 6 frames, which gives frame 7, and
    // the 12 frames run leave time for the two waits after it.
    EXPECT_EQ(runner->log[1], "frame 1");
    // 0.1 s of 1/60 s frames has passed once frame 7 runs.
    EXPECT_EQ(runner->log[2], "seconds 7");
    EXPECT_EQ(runner->log[4], "physics");
}

TEST_F(SequenceTest, AwaitingAnotherSequenceResumesAtItsEnd) {
    SequenceHandle h = runner->StartSequence(runner->Parent());
    EXPECT_TRUE(h.running());
    engine.Frames(5);
    EXPECT_EQ(runner->log, (std::vector<std::string>{"parent in", "child in", "child out", "parent out"}));
    EXPECT_FALSE(h.running());
}

TEST_F(SequenceTest, TimeScaleSlowsWaits) {
    // At half speed a frame adds 1/120 s, so 0.05 s takes 6 frames: not over after 4, over after
    // 7.
    Time::SetTimeScale(0.5f);
    runner->StartSequence(runner->Child());
    engine.Frames(4);
    EXPECT_EQ(runner->log.size(), 1u) << "0.05 s scaled needs 6 frames at half speed";
    engine.Frames(3);
    EXPECT_EQ(runner->log.size(), 2u);
}

TEST_F(SequenceTest, StopAllAndDestroyingTheOwnerEndSequences) {
    runner->StartSequence(runner->Forever());
    engine.Frames(2);
    runner->StopAllSequences();
    engine.Frames(2);
    // One tick comes from the start itself and one from each of the 2 frames before the stop; the
    // 2 frames after it add none.
    EXPECT_EQ(runner->log.size(), 3u);

    runner->StartSequence(runner->StopsItself());
    engine.Frames(2);
    EXPECT_EQ(runner->log.back(), "before");

    runner->StartSequence(runner->Forever());
    // Destroy waits for the end of the frame and the runner is gone after that, so only the
    // engine's count is checked below.
    engine->ActiveScene().Destroy(runner->gameObject());
    engine.Frames(3);
    EXPECT_EQ(engine->sequences().runningCount(), 0);
}

TEST_F(SequenceTest, StoppingAParentStopsTheChildItRunsInline) {
    SequenceHandle parent = runner->StartSequence(runner->Parent());
    runner->StopSequence(parent);
    engine.Frames(5);
    EXPECT_EQ(runner->log, (std::vector<std::string>{"parent in", "child in"}));
    // The count falls to zero because the child has no life apart from the parent that awaits it.
    EXPECT_EQ(engine->sequences().runningCount(), 0);
}

TEST_F(SequenceTest, ASequenceWhoseOwnerIsDestroyedGoesNoFurther) {
    runner->StartSequence(runner->DestroysOwnerThenAwaits());
    // Read before any frame runs: the destroyed runner's memory is released at the end of a frame,
    // so its log must not be touched after that.
    EXPECT_EQ(runner->log, (std::vector<std::string>{"destroying"})) << "not into the child, not past it";
    EXPECT_EQ(engine->sequences().runningCount(), 0);
    engine.Frames(2);
}

TEST_F(SequenceTest, AWaiterResumesWhenTheSequenceItAwaitsIsStopped) {
    SequenceHandle forever = runner->StartSequence(runner->Forever());
    runner->StartSequence(runner->AwaitsHandle(forever));
    engine.Frames(2);
    // The stop itself resumes the waiter, with no frame in between. The waiter then runs to its
    // end, which leaves no sequence running.
    runner->StopSequence(forever);
    EXPECT_EQ(runner->log.back(), "other ended");
    EXPECT_EQ(engine->sequences().runningCount(), 0);
}

}  // namespace
