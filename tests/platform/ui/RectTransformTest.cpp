/*
 * Checks how anchors, pivot, position and size become a rectangle on the 480 x 800 canvas, and how
 * that canvas maps to screens of other shapes. Elements are built with AddElement and read back
 * through their RectTransform, so no frame is run here. Canvas y runs up from the bottom while
 * screen y runs down from the top, so the conversions flip y as well as scaling it. The
 * wide-window test builds its own engine because the window size is given to the backend's
 * constructor.
 */
#include <gtest/gtest.h>

#include <optional>

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/engine/Engine.h"
#include "platform/ui/UiTestScene.h"

using namespace engine;
using namespace ui_test;

namespace {

struct LayoutCase {
    const char* name;
    // Empty hangs the element straight from the canvas. A `{}` in the table is an empty optional,
    // not a Layout of defaults.
    std::optional<Layout> parent;
    Layout element;
    Rect expected;  ///< canvas pixels, bottom-left corner
};

class RectTransformTest : public UiTest {};

// The pivot picks a point between the two anchors, position moves that point, and size is added to
// the span between the anchors. For the top bar the width is 480 + 0 and the height 0 + 100; its
// pivot, the top edge, sits at 800 - 10 = 790, so the bottom is at 690.
TEST_F(RectTransformTest, AnchorsPivotAndSizeGiveTheRectangle) {
    const LayoutCase cases[] = {
        {"centred point anchor", {}, {.size = {100, 50}}, {190, 375, 100, 50}},
        {"bottom-left corner",
         {},
         {.anchorMin = {0, 0}, .anchorMax = {0, 0}, .pivot = {0, 0}, .position = {10, 20}, .size = {30, 40}},
         {10, 20, 30, 40}},
        {"top-right corner inset",
         {},
         {.anchorMin = {1, 1}, .anchorMax = {1, 1}, .pivot = {1, 1}, .position = {-5, -5}, .size = {50, 50}},
         {425, 745, 50, 50}},
        {"stretch with margins",
         {},
         {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {-20, -40}},
         {10, 20, 460, 760}},
        {"top bar stretched across",
         {},
         {.anchorMin = {0, 1},
          .anchorMax = {1, 1},
          .pivot = {0.5f, 1},
          .position = {0, -10},
          .size = {0, 100}},
         {0, 690, 480, 100}},
        {"point anchor in a parent",
         Layout{.position = {0, 100}, .size = {200, 200}},
         {.anchorMin = {0, 0}, .anchorMax = {0, 0}, .pivot = {0, 0}, .position = {10, 10}, .size = {20, 20}},
         {150, 410, 20, 20}},
        {"lower half of a parent",
         Layout{.position = {0, 100}, .size = {200, 200}},
         {.anchorMin = {0, 0}, .anchorMax = {1, 0.5f}, .size = {0, 0}},
         {140, 400, 200, 100}},
        {"stretch pivot offsets from the pivot's anchor point",
         Layout{.size = {200, 200}},
         {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .pivot = {0, 0}, .position = {5, 5}, .size = {-50, -50}},
         {145, 305, 150, 150}},
    };
    for (const LayoutCase& c : cases) {
        GameObject& host = c.parent ? AddElement(scene(), canvas(), *c.parent) : canvas();
        GameObject& element = AddElement(scene(), host, c.element);
        ExpectRect(element.GetComponent<RectTransform>()->CanvasRect(), c.expected, c.name);
    }
}

TEST_F(RectTransformTest, ScalesApplyAboutEachPivotDownTheHierarchy) {
    GameObject& popup = AddElement(scene(), canvas(), {.size = {200, 200}});  // {140, 300, 200, 200}
    popup.transform().localScale = {0.5f, 0.5f, 1};
    GameObject& corner = AddElement(
        scene(), popup, {.anchorMin = {1, 1}, .anchorMax = {1, 1}, .pivot = {1, 1}, .size = {50, 50}});
    // The corner's pivot is the popup's top right, (340, 500), so its unscaled rectangle starts at
    // (290, 450).
    corner.transform().localScale = {2, 2, 1};
    auto& rect = *corner.GetComponent<RectTransform>();
    ExpectRect(rect.CanvasRect(), {290, 450, 50, 50}, "unscaled");
    // Its own 2x about (340, 500) gives {240, 400, 100, 100}; the popup's 0.5x about (240, 400) halves that.
    ExpectRect(rect.ScaledCanvasRect(), {240, 400, 50, 50}, "scaled");
    ExpectRect(popup.GetComponent<RectTransform>()->ScaledCanvasRect(), {190, 350, 100, 100}, "popup");

    // The position set is that of the pivot, here the top-right corner, so the rectangle starts at
    // 200 - 50 = 150 on both axes.
    rect.SetCanvasPosition({200, 200});
    EXPECT_EQ(rect.CanvasPosition(), (Vec2{200, 200}));
    ExpectRect(rect.CanvasRect(), {150, 150, 50, 50}, "moved by its pivot");
}

// The scale is the smaller of width / 480 and height / 800, and the space left over is split
// evenly. For 600 x 400 it is min(1.25, 0.5) = 0.5, so the play area is 240 wide and starts at
// (600 - 240) / 2 = 180.
TEST(CanvasTest, ConvertsBetweenScreenAndCanvas) {
    // The canvas is the design's 480 x 800 over the play area: scaled to fit, centred.
    struct Case {
        Vec2 screen;
        float scale;
        Vec2 origin;  ///< the play area's top left on the screen
    } cases[] = {{{480, 800}, 1, {0, 0}},
                 {{960, 1600}, 2, {0, 0}},
                 {{960, 800}, 1, {240, 0}},
                 {{600, 400}, 0.5f, {180, 0}},
                 {{480, 1000}, 1, {0, 100}}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(Canvas::Scale(c.screen), c.scale);
        EXPECT_EQ(Canvas::CanvasSize(c.screen), (Vec2{480, 800}));
        EXPECT_EQ(Canvas::ScreenToCanvas(c.origin, c.screen), (Vec2{0, 800}));
        EXPECT_EQ(Canvas::CanvasToScreen(Vec2{10, 700}, c.screen),
                  (Vec2{c.origin.x + 10 * c.scale, c.origin.y + 100 * c.scale}));
        // A canvas rectangle is placed by its bottom edge and a screen one by its top: the top is
        // at 20 + 40 = 60, which is 740 below the canvas top.
        ExpectRect(Canvas::CanvasToScreen(Rect{10, 20, 30, 40}, c.screen),
                   {c.origin.x + 10 * c.scale, c.origin.y + 740 * c.scale, 30 * c.scale, 40 * c.scale});
    }
}

TEST(RectTransformWideWindowTest, EdgeAnchorsStayOnThePlayArea) {
    auto backend = std::make_unique<HeadlessBackend>(Vec2{960, 800});
    Engine engine(std::move(backend), EngineConfig{.fixedFrameTime = true});
    Scene& scene = engine.ActiveScene();
    GameObject& canvas = AddCanvas(scene);
    auto rectOf = [&](const Layout& layout) {
        return AddElement(scene, canvas, layout).GetComponent<RectTransform>()->CanvasRect();
    };
    // A top-right button stays at the field's corner, not the window's (the pause button).
    ExpectRect(rectOf({.size = {100, 100}}), {190, 350, 100, 100}, "centre");
    ExpectRect(rectOf({.anchorMin = {1, 1}, .anchorMax = {1, 1}, .pivot = {1, 1}, .size = {50, 50}}),
               {430, 750, 50, 50}, "top right");
    // The zero size must be spelled out: Layout's default of 100 x 100 would be added to the
    // stretched span.
    ExpectRect(rectOf({.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {0, 0}}), {0, 0, 480, 800},
               "stretched");
    // The play area starts at x 240 in this window, so 430 becomes 670, and the top edge at 800
    // becomes screen y 0.
    ExpectRect(Canvas::CanvasToScreen(Rect{430, 750, 50, 50}, {960, 800}), {670, 0, 50, 50}, "on screen");
}

}  // namespace
