#include <gtest/gtest.h>

#include <vector>

#include "platform/input/Input.h"

using namespace engine;

namespace {

std::vector<TouchPhase> Phases(const InputState& input) {
    std::vector<TouchPhase> phases;
    for (const Touch& t : input.touches) phases.push_back(t.phase);
    return phases;
}

TEST(InputStateTest, TouchPhasesFrameByFrame) {
    using P = TouchPhase;
    InputState input;
    input.FingerDown(1, {10, 10});
    EXPECT_EQ(Phases(input), (std::vector<P>{P::Began}));
    input.BeginFrame();
    EXPECT_EQ(Phases(input), (std::vector<P>{P::Stationary}));
    input.FingerMove(1, {20, 10});
    EXPECT_EQ(Phases(input), (std::vector<P>{P::Moved}));
    input.BeginFrame();
    input.FingerUp(1, {30, 10});
    EXPECT_EQ(Phases(input), (std::vector<P>{P::Ended}));
    input.BeginFrame();
    EXPECT_TRUE(input.touches.empty());
}

TEST(InputStateTest, ATapWithinOneFrameBeginsThenEndsNextFrame) {
    using P = TouchPhase;
    InputState input;
    input.FingerDown(4, {10, 10});
    input.FingerUp(4, {12, 10});
    EXPECT_EQ(Phases(input), (std::vector<P>{P::Began})) << "a game that waits for Began sees the tap";
    input.BeginFrame();
    ASSERT_EQ(Phases(input), (std::vector<P>{P::Ended}));
    EXPECT_EQ(input.touches[0].position.x, 12);
    input.BeginFrame();
    EXPECT_TRUE(input.touches.empty());
}

}  // namespace
