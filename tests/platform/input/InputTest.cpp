/*
 * Feeds finger, key, pad and focus events straight into an InputState and checks its touch and key
 * lists. BeginFrame is the border between frames: it turns a new touch into a stationary one,
 * drops an ended touch and clears the lost-focus flag. Keyboard, pad buttons and stick share one
 * set of keys, so the tests also settle when a key counts as released.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/input/Input.h"

using namespace engine;

namespace {

// Comparing the whole list checks the number of touches as well as their phases, so a duplicate or
// leftover touch fails too.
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
    // The up comes in the same frame as the down: the phase stays Began and Ended waits for
    // BeginFrame, but the later position, x = 12, is kept.
    input.FingerUp(4, {12, 10});
    EXPECT_EQ(Phases(input), (std::vector<P>{P::Began})) << "a game that waits for Began sees the tap";
    input.BeginFrame();
    // Stops the test on a mismatch, because the next check indexes touches[0].
    ASSERT_EQ(Phases(input), (std::vector<P>{P::Ended}));
    EXPECT_EQ(input.touches[0].position.x, 12);
    input.BeginFrame();
    EXPECT_TRUE(input.touches.empty());
}

bool Held(const InputState& input, Key key) {
    return std::find(input.keysHeld.begin(), input.keysHeld.end(), key) != input.keysHeld.end();
}
bool WentDown(const InputState& input, Key key) {
    return std::find(input.keysDown.begin(), input.keysDown.end(), key) != input.keysDown.end();
}

TEST(InputStateTest, PadButtonsAreTheKeysOfTheirRoles) {
    const std::pair<PadButton, Key> roles[] = {
        {PadButton::A, Key::Enter},       {PadButton::B, Key::Escape},
        {PadButton::Back, Key::Escape},   {PadButton::X, Key::Tab},
        {PadButton::Y, Key::Tab},         {PadButton::Start, Key::Pause},
        {PadButton::DPadUp, Key::Up},     {PadButton::DPadDown, Key::Down},
        {PadButton::DPadLeft, Key::Left}, {PadButton::DPadRight, Key::Right},
    };
    for (auto [button, key] : roles) {
        // A fresh state for each role: B and Back share Escape, X and Y share Tab, and a key left
        // over from one row could hide a failure in the next.
        InputState input;
        input.PadButtonChanged(button, true);
        EXPECT_TRUE(WentDown(input, key) && Held(input, key)) << static_cast<int>(button);
        input.BeginFrame();
        input.PadButtonChanged(button, false);
        EXPECT_FALSE(Held(input, key));
    }
}

TEST(InputStateTest, AKeyHeldByTwoSourcesStaysDownUntilBothLetGo) {
    InputState input;
    input.KeyDown(Key::Left);
    input.PadButtonChanged(PadButton::DPadLeft, true);
    input.PadAxisMoved(PadAxis::LeftX, -0.9f);
    EXPECT_EQ(std::count(input.keysDown.begin(), input.keysDown.end(), Key::Left), 1)
        << "one press, not three";
    input.BeginFrame();
    input.KeyUp(Key::Left);
    input.PadButtonChanged(PadButton::DPadLeft, false);
    EXPECT_TRUE(Held(input, Key::Left)) << "the stick still holds it";
    input.PadAxisMoved(PadAxis::LeftX, 0);
    EXPECT_FALSE(Held(input, Key::Left));
}

TEST(InputStateTest, TheStickPressesPastHalfwayAndLetsGoNearTheCentre) {
    struct Step {
        float x;
        bool right, left;
    };
    // One stick goes through all the rows, so a result depends on the row before it. From rest
    // 0.49 does not press but 0.6 does; then 0.35 still holds and 0.29 lets go. The gap keeps a
    // stick resting near one limit from flickering. The last row swaps left for right in a single
    // move.
    const Step steps[] = {
        {0.2f, false, false},  {0.49f, false, false}, {0.6f, true, false},   {0.35f, true, false},
        {0.29f, false, false}, {-0.7f, false, true},  {-0.31f, false, true}, {0.8f, true, false},
    };
    InputState input;
    for (const Step& s : steps) {
        input.PadAxisMoved(PadAxis::LeftX, s.x);
        EXPECT_EQ(Held(input, Key::Right), s.right) << s.x;
        EXPECT_EQ(Held(input, Key::Left), s.left) << s.x;
    }
    // Positive y is down. The x axis is still at 0.8, so Right is held as well and removing the
    // pad has to release both.
    input.PadAxisMoved(PadAxis::LeftY, 0.9f);
    EXPECT_TRUE(Held(input, Key::Down));
    input.PadRemoved();
    EXPECT_TRUE(input.keysHeld.empty()) << "an unplugged pad holds nothing";
}

TEST(InputStateTest, FocusLossLastsOneFrame) {
    InputState input;
    input.FocusLost();
    EXPECT_TRUE(input.lostFocus);
    input.BeginFrame();
    EXPECT_FALSE(input.lostFocus);
}

}  // namespace
