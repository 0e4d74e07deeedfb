/*
 * Checks the order in which canvases and their elements are drawn, which element a screen point
 * hits, and how a larger window scales the result. Most tests work on small trees of named images:
 * Named gives each image a colour that encodes its index, and Drawn runs a frame and turns the
 * colours back into names, so a draw order can be compared as a list of strings. Both share the
 * names vector.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/engine/Engine.h"
#include "platform/render/RenderService.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiService.h"
#include "platform/ui/UiTestScene.h"

using namespace engine;
using namespace ui_test;

namespace {

class UiServiceTest : public UiTest {
protected:
    /// A plain full-size image whose red channel names it in the display list.
    GameObject& Named(GameObject& parent, const std::string& name, Scene* in = nullptr) {
        // The child must be created in the scene that holds its parent, so `in` is passed when the
        // parent has been moved to another scene.
        GameObject& object = AddElement(in ? *in : scene(), parent, {.size = {10, 10}}, name);
        // The red value is taken before the name is pushed, so it is the name's own index: the
        // third image gets 0.02.
        object.AddComponent<Image>().color = {static_cast<float>(names.size()) / 100, 0, 0, 1};
        names.push_back(name);
        return object;
    }
    std::vector<std::string> Drawn() {
        std::vector<std::string> drawn;
        // Adding 0.5 rounds to the nearest index, as a float such as 0.29 times 100 may land just
        // below 29. Each drawn item has to come from Named, or its colour would point to a wrong
        // name.
        for (const DrawItem& item : Draw().items)
            drawn.push_back(names.at(static_cast<size_t>(item.color.r * 100 + 0.5f)));
        return drawn;
    }
    std::vector<std::string> names;
};

TEST_F(UiServiceTest, DrawsCanvasesBySortingOrderAndEachHierarchyDepthFirst) {
    GameObject& top = AddCanvas(scene(), 5, "Top");
    GameObject& a = Named(top, "a");
    GameObject& a1 = Named(a, "a1");
    Named(a, "a2");
    Named(a1, "a1x");
    GameObject& under = AddCanvas(scene(), 0, "Under");
    Named(under, "u");
    GameObject& hidden = Named(under, "hidden");
    Named(hidden, "hidden child");
    // An inactive object takes its whole subtree out of the drawing, while a disabled Image, as
    // below, leaves out just itself and its child is still drawn.
    hidden.SetActive(false);
    GameObject& quiet = Named(under, "disabled graphic");
    Named(quiet, "its child");
    quiet.GetComponent<Image>()->SetEnabled(false);
    GameObject& kept = AddCanvas(scene(), 5, "Kept");
    engine->DontDestroyOnLoad(kept);
    Named(kept, "persistent", &engine->PersistentScene());

    std::vector<std::string> expected{"u", "its child", "persistent", "a", "a1", "a1x", "a2"};
    EXPECT_EQ(Drawn(), expected) << "order 0, then order 5: the persistent scene's before the active one's";
}

TEST_F(UiServiceTest, CanvasesKeepTheirPlaceWhenDisabledEnabledDestroyedOrKept) {
    // Three canvases of one order: creation order decides, whatever the order of enabling.
    GameObject& first = AddCanvas(scene(), 0, "First");
    Named(first, "1");
    GameObject& second = AddCanvas(scene(), 0, "Second");
    Named(second, "2");
    GameObject& third = AddCanvas(scene(), 0, "Third");
    Named(third, "3");
    GameObject& nested = AddElement(scene(), third, {}, "Nested");
    nested.AddComponent<Canvas>().sortingOrder = -9;  // under a canvas: drawn in its parent's walk
    Named(nested, "3n");
    using Step = std::pair<std::function<void()>, std::vector<std::string>>;
    // The steps build on one another: each starts from the state the one before it left. Sorting
    // order outranks the scene, so -1 puts "2" ahead of the persistent "3", which had come before
    // the active scene's canvases while all orders were 0. No step may use `first` once it has
    // been destroyed.
    const std::vector<Step> steps{
        {[] {}, {"1", "2", "3", "3n"}},
        {[&] { first.GetComponent<Canvas>()->SetEnabled(false); }, {"2", "3", "3n"}},
        {[&] { first.GetComponent<Canvas>()->SetEnabled(true); }, {"1", "2", "3", "3n"}},
        {[&] { second.SetActive(false); }, {"1", "3", "3n"}},
        {[&] { second.SetActive(true); }, {"1", "2", "3", "3n"}},
        {[&] { third.GetComponent<Canvas>()->SetEnabled(false); }, {"1", "2"}},
        {[&] { third.GetComponent<Canvas>()->SetEnabled(true); }, {"1", "2", "3", "3n"}},
        {[&] { engine->DontDestroyOnLoad(third); }, {"3", "3n", "1", "2"}},
        {[&] { scene().Destroy(first); }, {"3", "3n", "2"}},
        {[&] { second.GetComponent<Canvas>()->sortingOrder = -1; }, {"2", "3", "3n"}},
        {[&] {
             engine->LoadScene("Empty");
             engine.Frames(1);  // the switch comes at the end of a frame
         },
         {"3", "3n"}},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        steps[i].first();
        EXPECT_EQ(Drawn(), steps[i].second) << "step " << i;
    }
}

TEST_F(UiServiceTest, HitTestFindsTheTopmostElementAndPointerOverUiFollowsIt) {
    GameObject& back = Named(canvas(), "back");
    // Applying a layout again resizes the 10 x 10 image in place. Back now spans x 90 to 390 and
    // front x 190 to 290, so x 120 meets back alone.
    Apply(back, {.size = {300, 300}});
    GameObject& front = Named(AddCanvas(scene(), 1, "Front"), "front");
    Apply(front, {.size = {100, 100}});
    EXPECT_EQ(ui->HitTest({240, 400}), &front);
    EXPECT_EQ(ui->HitTest({120, 400}), &back);
    EXPECT_EQ(ui->HitTest({10, 10}), nullptr);

    using K = ScriptedEvent::Kind;
    engine.backend().Script({{.frame = nextFrame(), .kind = K::MouseMove, .position = {10, 10}}});
    engine.Frames(1);
    EXPECT_FALSE(ui->PointerOverUi());
    engine.backend().Script({{.frame = nextFrame(), .kind = K::MouseDown, .position = {240, 400}}});
    engine.Frames(1);
    EXPECT_TRUE(ui->PointerOverUi());
    // The button is not released, so the pointer leaves the UI in the middle of a press.
    engine.backend().Script({{.frame = nextFrame(), .kind = K::MouseMove, .position = {10, 10}}});
    engine.Frames(1);
    EXPECT_TRUE(ui->PointerOverUi()) << "still held since it went down on the UI";
}

// At 960 x 1600 the scale is 2. The text is measured at 40 px, so three characters are 3 x 24 = 72
// wide and 48 high, centred on (480, 800).
TEST(UiServiceScaleTest, ATallerWindowDrawsEverythingLarger) {
    auto backend = std::make_unique<HeadlessBackend>(Vec2{960, 1600});
    Engine engine(std::move(backend), EngineConfig{.fixedFrameTime = true});
    auto& render = engine.AddService<RenderService>(engine.backend().graphics());
    engine.AddService<UiService>(render);
    Scene& scene = engine.ActiveScene();
    GameObject& canvas = AddCanvas(scene);
    AddElement(scene, canvas, {.size = {100, 50}}).AddComponent<Image>();
    Text& text = AddElement(scene, canvas, {.size = {100, 50}}).AddComponent<Text>();
    text.text = "abc";
    text.fontSize = 20;
    engine.Step();
    const auto& items = engine.lastDisplayList().items;
    ASSERT_EQ(items.size(), 2u);
    ExpectRect(items[0].destination, {380, 750, 200, 100}, "image");
    ExpectRect(items[1].destination, {444, 776, 72, 48}, "text at 40 px");
}

}  // namespace
