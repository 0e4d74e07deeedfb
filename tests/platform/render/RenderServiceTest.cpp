#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/backend/EngineFactory.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderService.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"

using namespace engine;

namespace {

class RenderServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine->RegisterScene("S", [](Scene&) {});
        engine->LoadScene("S");
        GameObject& cam = scene().CreateObject("MainCamera");
        cam.transform().localPosition = {0, 0, -10};
        camera = &cam.AddComponent<Camera>();
    }
    Scene& scene() { return engine->ActiveScene(); }

    SpriteRenderer& AddSprite(const std::string& name, Vec3 at, int layer = 0, int order = 0) {
        GameObject& object = scene().CreateObject(name);
        object.transform().localPosition = at;
        auto& renderer = object.AddComponent<SpriteRenderer>();
        renderer.sprite = MakeSprite("art/" + name + ".svg", {0.5f, 0.5f});
        renderer.sortingLayer = layer;
        renderer.sortingOrder = order;
        return renderer;
    }
    const DisplayList& Frame() {
        engine->Step();
        return engine->lastDisplayList();
    }
    // The order of the drawn sprites, named by their x position (one sprite per x). A scene
    // change's dim is a plain rectangle, not a sprite.
    std::vector<float> DrawnXs() {
        std::vector<float> xs;
        for (const DrawItem& item : Frame().items)
            if (item.texture != 0) xs.push_back(item.destination.x + item.destination.w / 2);
        return xs;
    }

    std::unique_ptr<Engine> engine = CreateEngine({.headless = true});
    Camera* camera = nullptr;
};

TEST_F(RenderServiceTest, SortsByLayerThenOrderThenFartherZThenCreation) {
    // Created in this order; x tells them apart on screen (one unit is 100 pixels).
    AddSprite("a", {-2, 0, 0}, 1, 0);      // layer 1
    AddSprite("b", {-1, 0, 0}, 0, 5);      // layer 0, order 5
    AddSprite("c", {0, 0, 0}, 0, 0);       // layer 0, order 0, z 0
    AddSprite("d", {1, 0, 3}, 0, 0);       // same but farther: before c
    AddSprite("e", {2, 0, 0}, 0, 0);       // same as c, created later: after c
    AddSprite("f", {-1.5f, 0, 0}, -1, 9);  // the lowest layer first
    EXPECT_EQ(DrawnXs(), (std::vector<float>{90, 340, 240, 440, 140, 40}));
}

TEST_F(RenderServiceTest, RenderersKeepTheirPlaceWhenDisabledEnabledDestroyedOrKept) {
    // Equal keys, so creation order decides; the persistent scene's renderers go first.
    SpriteRenderer& a = AddSprite("a", {-2, 0, 0});
    SpriteRenderer& b = AddSprite("b", {-1, 0, 0});
    SpriteRenderer& c = AddSprite("c", {0, 0, 0});
    GameObject& holder = scene().CreateObject("holder");
    SpriteRenderer& d = AddSprite("d", {1, 0, 0});
    d.transform().SetParent(&holder.transform());
    using Step = std::pair<std::function<void()>, std::vector<float>>;
    const std::vector<Step> steps{
        {[] {}, {40, 140, 240, 340}},
        {[&] { a.SetEnabled(false); }, {140, 240, 340}},
        {[&] { a.SetEnabled(true); }, {40, 140, 240, 340}},
        {[&] { holder.SetActive(false); }, {40, 140, 240}},
        {[&] { d.transform().SetParent(nullptr); }, {40, 140, 240, 340}},
        {[&] { d.transform().SetParent(&holder.transform()); }, {40, 140, 240}},
        {[&] { holder.SetActive(true); }, {40, 140, 240, 340}},
        {[&] { engine->DontDestroyOnLoad(c.gameObject()); }, {240, 40, 140, 340}},
        {[&] { scene().Destroy(b.gameObject()); }, {240, 40, 140, 340}},  // goes at the frame's end
        {[&] { scene().DestroyImmediate(a.gameObject()); }, {240, 340}},
        {[&] { c.sortingOrder = 1; }, {340, 240}},
        {[&] {
             engine->LoadScene("S");
             engine->Step();  // the switch comes at the end of a frame
             GameObject& cam = scene().CreateObject("MainCamera");
             cam.transform().localPosition = {0, 0, -10};
             cam.AddComponent<Camera>();
         },
         {240}},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        steps[i].first();
        EXPECT_EQ(DrawnXs(), steps[i].second) << "step " << i;
    }
}

TEST_F(RenderServiceTest, SpriteGeometryAndWhatIsNotDrawn) {
    SpriteRenderer& sprite = AddSprite("s", {1, 0.5f, 0});
    sprite.transform().localScale = {2, 2, 1};
    sprite.transform().localRotation = 30;
    sprite.color = {1, 0.5f, 0.25f, 0.75f};
    const DisplayList& list = Frame();
    ASSERT_EQ(list.items.size(), 1u);
    const DrawItem& item = list.items[0];
    EXPECT_EQ(item.destination, (Rect{290, 300, 100, 100}));  // 0.5 x 2 units = 100 px around (340, 350)
    EXPECT_FLOAT_EQ(item.rotation, -30);
    EXPECT_EQ(item.color, sprite.color);
    EXPECT_EQ(list.clearColor, camera->backgroundColor);
    EXPECT_EQ(engine->backend().graphics().TextureSize(item.texture), (Vec2{100, 100}));

    // A pivot at the bottom left puts the object's position at that corner.
    sprite.transform().localRotation = 0;
    sprite.sprite = MakeSprite("art/s.svg", {0.5f, 0.5f}, {0, 0});
    EXPECT_EQ(Frame().items.at(0).destination, (Rect{340, 250, 100, 100}));

    sprite.color.a = 0;
    EXPECT_TRUE(Frame().items.empty());
    sprite.color.a = 1;
    sprite.gameObject().SetActive(false);
    EXPECT_TRUE(Frame().items.empty());
    sprite.gameObject().SetActive(true);
    camera->SetEnabled(false);  // no camera: no world
    EXPECT_TRUE(Frame().items.empty());
}

TEST_F(RenderServiceTest, TextAndPassesFollowTheWorld) {
    AddSprite("s", {0, 0, 0});
    GameObject& label = scene().CreateObject("label");
    label.transform().localPosition = {0, -1, 0};
    auto& text = label.AddComponent<TextMesh>();
    text.text = "12";
    text.characterSize = 0.5f;
    text.alignment = -1;
    int passes = 0;
    RenderService::Current()->AddPass([&](DisplayList& list, Graphics&, Vec2 screen) {
        ++passes;
        EXPECT_EQ(screen, (Vec2{480, 800}));
        list.items.push_back({.destination = {0, 0, 10, 10}});
    });
    const DisplayList& list = Frame();
    ASSERT_EQ(list.items.size(), 3u);
    EXPECT_EQ(passes, 1);
    const Rect& line = list.items[1].destination;
    EXPECT_FLOAT_EQ(line.x, 240);  // left aligned: starts at the object
    EXPECT_NEAR(line.y + line.h / 2, 500, 1);
    EXPECT_EQ(list.items[2].destination, (Rect{0, 0, 10, 10}));

    // A player that never looks (the bot) skips the world; the passes still run.
    RenderService::Current()->drawWorld = false;
    const DisplayList& blind = Frame();
    ASSERT_EQ(blind.items.size(), 1u);
    EXPECT_EQ(passes, 2);
    EXPECT_EQ(blind.items[0].destination, (Rect{0, 0, 10, 10}));
}

}  // namespace
