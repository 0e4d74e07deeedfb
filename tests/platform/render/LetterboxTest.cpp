/*
 * Runs one frame without a display at a given screen size and checks the draw items it leaves: how
 * many, where they lie and how they are clipped. The play area keeps a 3:5 shape, centred in the
 * window. In a wider window backdrop tiles fill the sides and sprites are clipped to the area,
 * while an image marked to cover the window is exempt.
 */
#include "platform/render/Letterbox.h"

#include <gtest/gtest.h>

#include "platform/backend/EngineFactory.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

using namespace engine;

namespace {

// The returned list is the engine's own, so the engine must outlive the reference.
const DisplayList& FrameWithSprites(Engine& engine) {
    engine.RegisterScene("S", [](Scene& scene) {
        GameObject& cam = scene.CreateObject("MainCamera");
        cam.transform().localPosition = {0, 0, -10};
        cam.AddComponent<Camera>();
        for (float x : {0.0f, 2.2f, 6.0f}) {  // the middle, across the right edge, far outside
            auto& sprite = scene.CreateObject("s").AddComponent<SpriteRenderer>();
            sprite.transform().localPosition = {x, 0, 0};
            sprite.sprite = MakeSprite("art/bubble_1.svg", {1, 1});
        }
    });
    engine.LoadScene("S");
    engine.Run(1);
    return engine.lastDisplayList();
}

TEST(LetterboxTest, TheDesignShapeDrawsAsItIs) {
    auto engine = CreateEngine({.headless = true, .screenSize = {960, 1600}});
    const DisplayList& list = FrameWithSprites(*engine);
    // At 200 pixels a unit the view reaches 2.4 units to each side: the sprite at 2.2 spans 1.7 to
    // 2.7 and stays, the one at 6 does not.
    ASSERT_EQ(list.items.size(), 2u) << "the far sprite is culled off screen, no backdrop";
    for (const DrawItem& item : list.items) EXPECT_EQ(item.clip, Rect{});
}

TEST(LetterboxTest, AWideWindowShowsTheBackdropBesideAndClipsToThePlayArea) {
    auto engine = CreateEngine({.headless = true, .screenSize = {1200, 600}});
    const DisplayList& list = FrameWithSprites(*engine);
    // Play area 360 x 600 at x 420; tiles of 360 from the centre outward, every other mirrored.
    const Rect area{420, 0, 360, 600};
    ASSERT_EQ(list.items.size(), 5u + 2u) << "the sprite wholly beside the area goes";
    for (int i = 0; i < 5; ++i) {
        const DrawItem& tile = list.items[i];
        // The tiles start at -300, 60, 420, 780 and 1140. Two a side are needed because each
        // margin is 420 wide and a tile only 360.
        EXPECT_EQ(tile.destination, (Rect{-300.0f + 360 * i, 0, 360, 600}));
        EXPECT_EQ(tile.flipX, i % 2 == 1);
        EXPECT_EQ(tile.clip, Rect{});
    }
    for (int i = 5; i < 7; ++i) EXPECT_EQ(list.items[i].clip, area) << "clipped to the area";
    // This sprite is centred at 600 + 2.2 x 75 = 765 and spans 727.5 to 802.5, across the area's
    // right edge at 780.
    EXPECT_GT(list.items[6].destination.x + list.items[6].destination.w, area.x + area.w)
        << "the one across the edge is kept, its outer part clipped";
    EXPECT_EQ(list.items[5].destination.w, 75) << "a unit is an eighth of the height";
}

// A dialog's dimming shades the whole window, the backdrop beside the play area included.
TEST(LetterboxTest, AShadeOverTheWholeWindowIsNeitherClippedNorDropped) {
    auto engine = CreateEngine({.headless = true, .screenSize = {1920, 1080}});
    engine->RegisterScene("S", [](Scene& scene) {
        GameObject& canvas = scene.CreateObject("Canvas");
        canvas.AddComponent<Canvas>();
        canvas.AddComponent<RectTransform>();
        GameObject& shade = scene.CreateObject("Dimmer", &canvas.transform());
        shade.AddComponent<RectTransform>();
        auto& image = shade.AddComponent<Image>();
        image.color = {0, 0, 0, 0.5f};
        // The play area here is only 648 wide from x 636; this flag stretches the shade over all
        // 1920.
        image.coverWindow = true;
    });
    engine->LoadScene("S");
    engine->Run(1);
    const std::vector<DrawItem>& items = engine->lastDisplayList().items;
    ASSERT_FALSE(items.empty());
    EXPECT_EQ(items.back().destination, (Rect{0, 0, 1920, 1080}));
    EXPECT_EQ(items.back().clip, Rect{}) << "over the backdrop beside the play area too";
    EXPECT_EQ(items.back().color, (Color{0, 0, 0, 0.5f}));
}

}  // namespace
