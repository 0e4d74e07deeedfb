/*
 * Puts one button in the middle of a test canvas and drives it with scripted mouse and finger
 * events. One part is a table of gestures that each end in a click count; the other reads the
 * display list to see how the button looks while held, hovered or unusable. Events are scripted
 * for a coming frame first and take effect when Draw or Frames runs it. The fixture's own listener
 * counts the clicks that all tests compare.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTestScene.h"

using namespace engine;
using namespace ui_test;

namespace {

// The button is 200 x 100 at the canvas centre: screen x 140..340, y 350..450.
constexpr Vec2 kInside{240, 400};
// Clear of the button and of the 300 x 300 covers used below, so a release here hits neither.
constexpr Vec2 kOutside{20, 20};

// The members are public because the arrange functions in the case table are lambdas outside the
// class and must reach them.
class ButtonScene : public UiTest {
public:
    using UiTest::canvas;
    using UiTest::scene;

    ButtonScene() {
        GameObject& object = AddElement(scene(), canvas(), {.size = {200, 100}}, "Play");
        image = &object.AddComponent<Image>();
        button = &object.AddComponent<Button>();
        button->targetGraphic = image;
        // Registered first, so a test's own listeners are added after this counter.
        button->AddListener([this] { ++clicks; });
    }
    GameObject& object() { return button->gameObject(); }

    Image* image = nullptr;
    Button* button = nullptr;
    int clicks = 0;
};

// One gesture: the press is at kInside, then come the moves, then the release. An empty arrange
// leaves the scene as the fixture built it.
struct ClickCase {
    const char* name;
    std::function<void(ButtonScene&)> arrange;
    std::vector<Vec2> moves;
    Vec2 release;
    int clicks;
};

// Test names show the case's name rather than a dump of its bytes.
void PrintTo(const ClickCase& c, std::ostream* os) {
    *os << c.name;
}

// Joins the scene with the parameter, so arrange can be given the running test itself as its
// ButtonScene.
class ButtonClickTest : public ButtonScene, public ::testing::WithParamInterface<ClickCase> {};

const ClickCase kClickCases[] = {
    {"PressedAndReleasedInside", {}, {}, kInside, 1},
    {"ReleasedOutside", {}, {}, kOutside, 0},
    {"DraggedOutAndBackIn", {}, {kOutside, kInside}, kInside, 1},
    {"NotInteractable", [](ButtonScene& t) { t.button->interactable = false; }, {}, kInside, 0},
    {"ComponentDisabled", [](ButtonScene& t) { t.button->SetEnabled(false); }, {}, kInside, 0},
    {"ObjectInactive", [](ButtonScene& t) { t.object().SetActive(false); }, {}, kInside, 0},
    {"UnderALaterImage",
     [](ButtonScene& t) {
         // Added after the button under the same parent, so it lies on top, and its Image takes
         // the press.
         AddElement(t.scene(), t.canvas(), {.size = {300, 300}}, "Cover").AddComponent<Image>();
     },
     {},
     kInside,
     0},
    {"UnderATextThatLetsPressesThrough",
     [](ButtonScene& t) {
         // The same cover as a Text: it lies on top too, but does not take the press.
         AddElement(t.scene(), t.canvas(), {.size = {300, 300}}, "Caption").AddComponent<Text>().text = "Hi";
     },
     {},
     kInside,
     1},
    {"PressedOnItsChildsImage",
     [](ButtonScene& t) {
         // A press on a child's graphic counts for the button above it in the tree.
         AddElement(t.scene(), t.object(), {.size = {40, 40}}, "Icon").AddComponent<Image>();
     },
     {},
     kInside,
     1},
    {"NoGraphicCatchesThePress", [](ButtonScene& t) { t.image->raycastTarget = false; }, {}, kInside, 0},
};

TEST_P(ButtonClickTest, ClicksOnlyWhenPressedAndReleasedOverAUsableButton) {
    const ClickCase& c = GetParam();
    // Calling an empty std::function would throw, and several cases have none.
    if (c.arrange) c.arrange(*this);
    Gesture(kInside, c.moves, c.release);
    EXPECT_EQ(clicks, c.clicks);
    // Holds for all cases: a release outside also ends the pressed state.
    EXPECT_FALSE(button->pressed());
}

INSTANTIATE_TEST_SUITE_P(Cases, ButtonClickTest, ::testing::ValuesIn(kClickCases),
                         [](const ::testing::TestParamInfo<ClickCase>& info) {
                             // GoogleTest accepts only letters, digits and underscores here, so
                             // case names must be written without spaces and be unique.
                             return std::string(info.param.name);
                         });

class ButtonTest : public ButtonScene {};

TEST_F(ButtonTest, LooksPressedWhileHeldAndDimmedWhenNotInteractable) {
    using K = ScriptedEvent::Kind;
    engine.backend().Script({{.frame = nextFrame(), .kind = K::MouseDown, .position = kInside}});
    const DisplayList& held = Draw();
    ASSERT_EQ(held.items.size(), 1u);
    EXPECT_TRUE(button->pressed());
    EXPECT_EQ(held.items[0].color, button->pressedColor);
    // 200 * 0.94 = 188 and 100 * 0.94 = 94; half of the lost 12 and 6 goes to each side, so the
    // corner moves from (140, 350) to (146, 353).
    ExpectRect(held.items[0].destination, {146, 353, 188, 94}, "shrunk to 0.94 about the pivot");
    EXPECT_TRUE(ui->PointerOverUi());

    engine.backend().Script({{.frame = nextFrame(), .kind = K::MouseUp, .position = kInside}});
    const DisplayList& released = Draw();
    EXPECT_EQ(released.items[0].color, Color::White());
    EXPECT_EQ(clicks, 1);

    button->interactable = false;
    EXPECT_EQ(Draw().items[0].color, button->disabledColor);
    // The button is still not interactable here, so the white shows that disabling the component
    // wins over the disabled colour.
    button->SetEnabled(false);
    EXPECT_EQ(Draw().items[0].color, Color::White()) << "a disabled component shows no state";
}

TEST_F(ButtonTest, LightsUpWhileTheMouseHoversButNotWhilePressed) {
    using K = ScriptedEvent::Kind;
    engine.backend().Script({{.frame = nextFrame(), .kind = K::MouseMove, .position = kInside}});
    const DisplayList& over = Draw();
    ASSERT_EQ(over.items.size(), 2u) << "the look and its light";
    EXPECT_FALSE(over.items[0].additive);
    EXPECT_TRUE(over.items[1].additive);
    EXPECT_EQ(over.items[1].destination, over.items[0].destination);
    EXPECT_FLOAT_EQ(over.items[1].color.a, button->hoveredLight);
    // 200 * 1.05 = 210 and 100 * 1.05 = 105, centred, so the corner moves out by 5 and 2.5. The
    // light covers the same grown rectangle.
    ExpectRect(over.items[0].destination, {135, 347.5f, 210, 105}, "grown to 1.05");

    engine.backend().Script({{.frame = nextFrame(), .kind = K::MouseDown, .position = kInside}});
    const DisplayList& held = Draw();
    ASSERT_EQ(held.items.size(), 1u) << "the pressed look has no light";
    EXPECT_EQ(held.items[0].color, button->pressedColor);

    // The release and the leaving fall in successive frames, so it takes two Draws to reach the
    // state without a light.
    engine.backend().Script({{.frame = nextFrame(), .kind = K::MouseUp, .position = kInside},
                             {.frame = nextFrame() + 1, .kind = K::MouseMove, .position = kOutside}});
    Draw();
    EXPECT_EQ(Draw().items.size(), 1u) << "gone when the mouse leaves";
}

TEST_F(ButtonTest, ListenersMayDestroyTheButtonAndSwitchScenes) {
    bool loaded = false;
    engine->RegisterScene("Next", [&loaded](Scene&) { loaded = true; });
    // Sits between two counting listeners: both must still run although this one destroys the
    // button and asks for another scene, which makes 2 clicks.
    button->AddListener([this] {
        scene().Destroy(object());
        SceneManager::LoadScene("Next");
    });
    button->AddListener([this] { ++clicks; });
    Tap(kInside);
    EXPECT_EQ(clicks, 2) << "every listener runs once";
    EXPECT_TRUE(loaded);
    EXPECT_EQ(engine->ActiveScene().name(), "Next");
}

TEST_F(ButtonTest, TouchesPressButtonsAndASynthesisedMouseDoesNotClickTwice) {
    using K = ScriptedEvent::Kind;
    // Finger 7 comes with a mouse press and release in the same frames, and the pair must give one
    // click, not two. Finger 8 goes down and up in a single frame and still clicks.
    long long f = nextFrame();
    engine.backend().Script({
        {.frame = f, .kind = K::FingerDown, .position = kInside, .finger = 7},
        {.frame = f, .kind = K::MouseDown, .position = kInside},
        {.frame = f + 1, .kind = K::FingerUp, .position = kInside, .finger = 7},
        {.frame = f + 1, .kind = K::MouseUp, .position = kInside},
        {.frame = f + 3, .kind = K::FingerDown, .position = kInside, .finger = 8},
        {.frame = f + 3, .kind = K::FingerUp, .position = kInside, .finger = 8},
        {.frame = f + 5, .kind = K::FingerDown, .position = kInside, .finger = 9},
        {.frame = f + 6, .kind = K::FingerUp, .position = kOutside, .finger = 9},
    });
    // The last event is at f + 6, so eight frames play the whole script.
    engine.Frames(8);
    EXPECT_EQ(clicks, 2) << "a held tap, a tap within one frame; not the one released outside";
}

}  // namespace
