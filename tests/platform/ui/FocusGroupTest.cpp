/*
 * Drives groups of buttons with scripted key presses and checks which button has the focus, which
 * ones were clicked and where the focus ring lies. MakeGroup builds a row whose listeners count
 * clicks into the test's own vector, and Key scripts a press and its release, then runs the frames
 * that play them. The focus carries over from one key to the next, so the steps of a test depend
 * on their order. Where two groups are live, the click counts tell which one heard the key.
 */
#include "platform/ui/FocusGroup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiTestScene.h"

using namespace engine;
using namespace ui_test;

namespace {

class FocusGroupTest : public UiTest {
protected:
    /// A row of buttons 100 px wide, each counting its clicks.
    FocusGroup& MakeGroup(GameObject& parent, int count, std::vector<int>& clicks, float y = 0) {
        // The holder is 480 wide and the buttons stand 120 apart, so four of them centre on -180,
        // -60, 60 and 180 and fill it.
        GameObject& holder = AddElement(scene(), parent, {.size = {480, 120}}, "Group");
        auto& group = holder.AddComponent<FocusGroup>();
        clicks.assign(count, 0);
        for (int i = 0; i < count; ++i) {
            GameObject& object = AddElement(scene(), holder, {.position = {-180 + 120.0f * i, y}},
                                            "Button" + std::to_string(i));
            object.AddComponent<Image>();
            auto& button = object.AddComponent<Button>();
            // The listener holds a reference to the caller's vector, which has to outlive the
            // presses and keep its size; the index is copied, so each button counts for itself.
            button.AddListener([&clicks, i] { ++clicks[i]; });
            group.buttons.emplace_back(button);
        }
        return group;
    }

    /// The key, pressed for a frame; with Shift held over it (let go `shiftFrames` later:
    /// 0 is within the key's own frame, as a quick Shift+Tab on a busy machine is read).
    void Key(engine::Key key, bool shift = false, int shiftFrames = 1) {
        using K = ScriptedEvent::Kind;
        // Events are tied to the coming frame, so they must be scripted before any frame runs.
        long long f = nextFrame();
        std::vector<ScriptedEvent> events;
        if (shift) events.push_back({.frame = f, .kind = K::KeyDown, .key = engine::Key::Shift});
        events.push_back({.frame = f, .kind = K::KeyDown, .key = key});
        // Within one frame the order of events counts: this release follows the key's press but
        // shares its frame.
        if (shift && shiftFrames == 0)
            events.push_back({.frame = f, .kind = K::KeyUp, .key = engine::Key::Shift});
        events.push_back({.frame = f + 1, .kind = K::KeyUp, .key = key});
        if (shift && shiftFrames > 0)
            events.push_back({.frame = f + shiftFrames, .kind = K::KeyUp, .key = engine::Key::Shift});
        engine.backend().Script(events);
        // Two frames cover the press at f and the release at f + 1. A shiftFrames above 1 would
        // leave Shift held when this returns.
        engine.Frames(2);
    }
};

TEST_F(FocusGroupTest, KeysMoveTheFocusOverUsableButtonsAndPressIt) {
    std::vector<int> clicks;
    FocusGroup& group = MakeGroup(canvas(), 4, clicks);
    // One button locked and one hidden leave just 0 and 3 for the keys to reach.
    group.buttons[1]->interactable = false;
    group.buttons[2]->gameObject().SetActive(false);
    engine.Frames(1);

    struct Step {
        engine::Key key;
        bool shift;
        int focused;
        const char* what;
    };
    const Step steps[] = {
        {Key::Tab, false, 0, "the first key only shows the focus"},
        {Key::Tab, false, 3, "skips the locked and the hidden button"},
        {Key::Tab, false, 0, "wraps to the first"},
        {Key::Tab, true, 3, "Shift+Tab goes back, wrapping"},
        {Key::Left, false, 0, "an arrow goes back too"},
        {Key::Right, false, 3, "and forward"},
    };
    for (const Step& s : steps) {
        Key(s.key, s.shift);
        EXPECT_EQ(group.focusedIndex(), s.focused) << s.what;
    }
    // Enter and Space each press the focused button, number 3, hence its count of two.
    Key(Key::Enter);
    Key(Key::Space);
    EXPECT_EQ(clicks, (std::vector<int>{0, 0, 0, 2}));

    group.wrap = false;
    Key(Key::Tab);
    EXPECT_EQ(group.focusedIndex(), 3) << "without wrap the last stays focused";
    // The focused button hides: the focus moves on to a usable one.
    group.buttons[3]->gameObject().SetActive(false);
    // No frame runs after the button hides, so the answer has to be right at once. Buttons 1 and 2
    // are still out, which leaves 0.
    EXPECT_EQ(group.Focused(), group.buttons[0].Get());

    // Three usable buttons, the first focused: a Shift let go within the Tab's own frame (a
    // quick Shift+Tab, read in one frame) still goes back.
    group.wrap = true;
    group.buttons[1]->interactable = true;
    group.buttons[2]->gameObject().SetActive(true);
    // From button 0 a plain Tab would go to 1, while going back wraps to 2, as 3 is hidden; the
    // index shows which way was read.
    Key(Key::Tab, true, 0);
    EXPECT_EQ(group.focusedIndex(), 2);
}

TEST_F(FocusGroupTest, OnlyTheTopGroupReadsKeysAndNotInTheFrameItOpens) {
    std::vector<int> screenClicks, popupClicks;
    FocusGroup& screen = MakeGroup(canvas(), 2, screenClicks, -200);
    FocusGroup& popup = MakeGroup(canvas(), 2, popupClicks, 200);
    popup.priority = 1;
    popup.gameObject().SetActive(false);
    // Pressing the screen's first button opens the pop-up in the same frame.
    screen.buttons[0]->AddListener([&popup] { popup.gameObject().SetActive(true); });
    // Lets the scene settle with the pop-up closed, so that the screen's group has the keys first.
    engine.Frames(1);

    Key(Key::Enter);
    EXPECT_EQ(screenClicks[0], 1);
    EXPECT_TRUE(popup.IsTop());
    EXPECT_FALSE(screen.IsTop());
    EXPECT_EQ(popupClicks, (std::vector<int>{0, 0})) << "the Enter that opened it is not pressed again";

    Key(Key::Enter);
    EXPECT_EQ(popupClicks[0], 1);
    EXPECT_EQ(screenClicks[0], 1) << "the screen under the pop-up hears nothing";

    popup.gameObject().SetActive(false);
    Key(Key::Enter);
    EXPECT_EQ(screenClicks[0], 2) << "closed, the keys go back to the screen";
}

TEST_F(FocusGroupTest, TheRingCoversTheFocusedButtonUntilThePointerIsUsed) {
    std::vector<int> clicks;
    FocusGroup& group = MakeGroup(canvas(), 3, clicks);
    GameObject& ring = AddElement(scene(), canvas(), {}, "Ring");
    // The ring lies over a button and must not catch the presses meant for it.
    ring.AddComponent<Image>().raycastTarget = false;
    group.ring = &ring;
    Draw();
    EXPECT_FALSE(ring.activeSelf()) << "no key used yet";

    Key(Key::Tab);
    // The first Tab shows the focus on button 0, the second moves it to 1.
    Key(Key::Tab);
    ASSERT_TRUE(ring.activeSelf());
    EXPECT_EQ(ring.transform().parent(), group.buttons[1]->transform().parent());
    EXPECT_EQ(ring.transform().parent()->children().back(), &ring.transform()) << "drawn over its siblings";
    // The ring reaches 8 px past the button on each side, so it is 16 larger both ways: 116 wide
    // round a button of 100.
    Rect button = group.buttons[1]->gameObject().GetComponent<RectTransform>()->CanvasRect();
    ExpectRect(ring.GetComponent<RectTransform>()->CanvasRect(),
               {button.x - 8, button.y - 8, button.w + 16, button.h + 16});

    // A point away from the buttons, so the press hides the ring without clicking anything.
    Tap({20, 20});
    EXPECT_FALSE(ring.activeSelf()) << "a pointer press hides the focus look";
    EXPECT_EQ(clicks, (std::vector<int>{0, 0, 0}));
}

}  // namespace
