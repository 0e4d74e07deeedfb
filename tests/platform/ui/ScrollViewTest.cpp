#include <gtest/gtest.h>

#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UiTestScene.h"

using namespace engine;
using namespace ui_test;

namespace {

// The view is 400 x 400 at the canvas centre (canvas y 200..600, screen y 200..600); the
// content is 1200 tall, anchored at the view's top. Its anchored y runs from 0 (top shown,
// normalized 1) to 800 (bottom shown, normalized 0).
class ScrollViewTest : public UiTest {
protected:
    ScrollViewTest() {
        GameObject& viewObject = AddElement(scene(), canvas(), {.size = {400, 400}}, "View");
        view = &viewObject.AddComponent<ScrollView>();
        GameObject& contentObject = AddElement(
            scene(), viewObject,
            {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1}, .size = {0, 1200}}, "Content");
        content = contentObject.GetComponent<RectTransform>();
    }

    /// A button on the content, its top `top` pixels below the content's top.
    Button& AddButton(float top, int& clicks) {
        GameObject& object = AddElement(scene(), content->gameObject(),
                                        {.anchorMin = {0.5f, 1},
                                         .anchorMax = {0.5f, 1},
                                         .pivot = {0.5f, 1},
                                         .position = {0, -top},
                                         .size = {200, 100}},
                                        "Level");
        object.AddComponent<Image>();
        Button& button = object.AddComponent<Button>();
        button.AddListener([&clicks] { ++clicks; });
        return button;
    }
    /// Screen points from (240, y) in `steps` equal steps of `dy` screen pixels.
    static std::vector<Vec2> Path(float y, float dy, int steps) {
        std::vector<Vec2> points;
        for (int i = 1; i <= steps; ++i) points.push_back({240, y + dy * static_cast<float>(i)});
        return points;
    }
    float y() const { return content->anchoredPosition.y; }

    ScrollView* view = nullptr;
    RectTransform* content = nullptr;
};

TEST_F(ScrollViewTest, DragMovesTheContentAndInertiaCarriesItOn) {
    using K = ScriptedEvent::Kind;
    std::vector<ScriptedEvent> events{{.frame = nextFrame(), .kind = K::MouseDown, .position = {240, 500}}};
    for (Vec2 p : Path(500, -25, 8))
        events.push_back({.frame = events.back().frame + 1, .kind = K::MouseMove, .position = p});
    engine.backend().Script(events);
    engine.Frames(9);
    EXPECT_TRUE(view->dragging());
    EXPECT_FLOAT_EQ(y(), 200) << "follows the pointer: 8 x 25 px up";
    EXPECT_GT(view->velocity().y, 1000);

    engine.backend().Script({{.frame = nextFrame(), .kind = K::MouseUp, .position = {240, 300}}});
    engine.Frames(1);
    EXPECT_FALSE(view->dragging());
    EXPECT_GT(y(), 210) << "glides on after the release";
    float previous = y();
    engine.Frames(300);
    EXPECT_GT(y(), previous + 300);
    EXPECT_LE(y(), 800);
    EXPECT_FLOAT_EQ(view->velocity().y, 0) << "the glide has died down";
}

TEST_F(ScrollViewTest, BoundsHoldWhileDraggedAndAfterAFling) {
    // Dragged 200 px down from the top: it gives way less and springs back.
    using K = ScriptedEvent::Kind;
    std::vector<ScriptedEvent> events{{.frame = nextFrame(), .kind = K::MouseDown, .position = {240, 300}}};
    for (Vec2 p : Path(300, 25, 8))
        events.push_back({.frame = events.back().frame + 1, .kind = K::MouseMove, .position = p});
    engine.backend().Script(events);
    engine.Frames(9);
    EXPECT_NEAR(y(), -86.27f, 0.05f);
    engine.backend().Script({{.frame = nextFrame(), .kind = K::MouseUp, .position = {240, 500}}});
    for (int i = 0; i < 90; ++i) {
        engine.Frames(1);
        ASSERT_LE(y(), 1e-3f) << "springs back without overshooting, frame " << i;
    }
    EXPECT_NEAR(y(), 0, 0.01f);

    // Flung hard upwards: the glide passes the bottom bound and comes back to it.
    Gesture({240, 550}, Path(550, -60, 6), {240, 190});
    engine.Frames(240);
    EXPECT_NEAR(y(), 800, 0.01f);
    EXPECT_NEAR(view->verticalNormalizedPosition(), 0, 1e-4f);
}

TEST_F(ScrollViewTest, NormalizedPositionReadsAndMovesTheContent) {
    struct Case {
        float set;
        float y;
    } cases[] = {{0, 800}, {0.25f, 600}, {1, 0}, {-1, 800}, {2, 0}};
    EXPECT_FLOAT_EQ(view->verticalNormalizedPosition(), 1);
    for (const Case& c : cases) {
        view->SetVerticalNormalizedPosition(c.set);
        EXPECT_FLOAT_EQ(y(), c.y) << c.set;
        EXPECT_FLOAT_EQ(view->verticalNormalizedPosition(), 1 - c.y / 800) << c.set;
    }
}

TEST_F(ScrollViewTest, TheWheelOverTheViewAndGlideByComeToRestWithinTheBounds) {
    using K = ScriptedEvent::Kind;
    // Two notches towards the user over the view: the content glides up, showing more below.
    engine.backend().Script({{.frame = nextFrame(), .kind = K::Wheel, .position = {240, 400}, .wheel = -2}});
    engine.Frames(300);
    EXPECT_NEAR(y(), 2 * view->wheelStep, 2);
    // Over the view's margin the wheel does nothing.
    engine.backend().Script({{.frame = nextFrame(), .kind = K::Wheel, .position = {20, 20}, .wheel = -2}});
    engine.Frames(300);
    EXPECT_NEAR(y(), 2 * view->wheelStep, 2);

    view->GlideBy(5000);
    engine.Frames(300);
    EXPECT_NEAR(y(), 800, 0.01f) << "held at the bottom bound";
    view->GlideBy(-300);
    engine.Frames(300);
    EXPECT_NEAR(y(), 500, 2);
}

TEST_F(ScrollViewTest, ADragCancelsAPressButATapOrAWobbleClicks) {
    int clicks = 0;
    AddButton(50, clicks);  // canvas y 450..550, screen y 250..350
    Tap({240, 300});
    EXPECT_EQ(clicks, 1);
    Gesture({240, 300}, {{240, 295}}, {240, 296});
    EXPECT_EQ(clicks, 2) << "5 px is not a drag";
    Gesture({240, 300}, {{240, 290}, {240, 280}}, {240, 280});
    EXPECT_EQ(clicks, 2) << "20 px scrolls instead";
    EXPECT_GT(y(), 19);
}

TEST_F(ScrollViewTest, ContentIsClippedToTheViewForDrawingAndPresses) {
    int clicks = 0;
    AddButton(-50, clicks);  // sticks out above the view: canvas y 550..650, screen y 150..250
    view->gameObject().AddComponent<Image>();
    const DisplayList& list = Draw();
    ASSERT_EQ(list.items.size(), 2u);
    EXPECT_EQ(list.items[0].clip, Rect{}) << "the view itself is not clipped";
    EXPECT_EQ(list.items[1].clip, (Rect{40, 200, 400, 400}));
    Tap({240, 175});
    EXPECT_EQ(clicks, 0) << "the part outside the view cannot be pressed";
    Tap({240, 225});
    EXPECT_EQ(clicks, 1);
}

}  // namespace
